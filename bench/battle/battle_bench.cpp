// The combat formula per call and the contact dispatch of one crowded frame
// (30 enemies each struck by 15 effect sprites, the hero picking up 150
// drops), as shares of the 16.7 ms frame budget; both must allocate nothing
// once warm.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <vector>

#include "battle/collision/collisionlistener.h"
#include "battle/combat/combatsystem.h"
#include "bench/alloc/allocation_counter.h"
#include "core/scenery/stagefigure.h"
#include "platform/runtime/runtime.h"

namespace ov {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60;

// Time per iteration as a share of the frame budget.
double budgetShare(std::chrono::steady_clock::duration elapsed, benchmark::State& state) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    // 0.5 s over 1000 iterations is 0.0005 s each, or 0.03 of a frame. Call it after the loop,
    // when the iteration count is final.
    return seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
}

attackInfo strongAttack() {
    attackInfo a;
    a.element = kElementFire;
    a.criticalRate = 30, a.criticalDmg = 50, a.guardBreakAtt = 10, a.bossAttIncrease = 20, a.attributeIncrease = 10;
    a.minDmg = 800, a.maxDmg = 1200;
    a.physicalPierceRate = 10, a.magicalPierceRate = 10;
    // skillId must match the skillID of the row given to skillRows below, or the dispatch
    // benchmark has no row for this attack.
    a.skillId = 1, a.actionType = 2, a.pushX = 3, a.pushY = 2, a.stiff = 400;
    return a;
}

// Serves both benchmarks: passed straight to the formula in one, and built anew for each
// getHitInfo call in the other, where that cost is part of the measured time.
hitInfo sturdyDefender() {
    hitInfo h;
    h.element = kElementEarth;
    h.physicalDefense = 2500, h.magicalDefense = 1800;
    h.physicalResistRate = 15, h.autoGuardRate = 5;
    h.resistX = 1, h.resistY = 1;
    h.conditions.weaken = true;
    return h;
}

void BM_Combat(benchmark::State& state) {
    // A fixed seed gives each run the same sequence of draws, so timings compare like with like.
    plat::SeededRandom draws(7);
    const attackInfo attack = strongAttack();
    const hitInfo hit = sturdyDefender();
    // Runs before the counting scope opens, so memory taken on first use is not charged to the
    // loop. DoNotOptimize keeps the compiler from dropping the unused result.
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(combatsystem::combat(attack, hit, draws));
    ::bench::CountAllocations count;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(combatsystem::combat(attack, hit, draws));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A total over all iterations, not an average, so even a single stray allocation shows. The
    // right side is evaluated first, so the tally is read before the counter map grows.
    state.counters["allocations"] = static_cast<double>(count.tally().ours);
    state.counters["frame_budget_share"] = budgetShare(elapsed, state);
}
BENCHMARK(BM_Combat);

// Owners that do the bookkeeping a real actor does and nothing on screen.
class Effects : public StageFigure, public StrikeSource {
public:
    attackInfo getAttackInfo(const plat::DisplayObject&) override { return strongAttack(); }
    // Gives the same 30 percent slow whatever number is asked for.
    std::optional<conditionInfo> getConditionInfo(int) override {
        conditionInfo info;
        info.slowPercent = 30;
        return info;
    }
    void attacked(const combatResult& r, const plat::DisplayObject&) override { hyper += r.hyperCharge; }
    double hyper = 0;
};

// Also stands in for the hero. It stays alive and accepts each hit however low hp falls, so the
// last iteration meets the same targets as the first.
class Enemy : public StageFigure, public HitTarget, public EnemyInfoSource {
public:
    bool alive() const override { return true; }
    void setCondition(const conditionRecord& r) override { lastKind = r.condition.id; }
    hitInfo getHitInfo(std::optional<int>) override { return sturdyDefender(); }
    void autoGuard() override { ++guards; }
    bool hit(const combatResult& r) override {
        hp -= r.damage;
        return true;
    }
    enemyInfo getInfo() override { return {hp, 1e9, "none", {}, kElementEarth}; }
    double hp = 1e9;
    int lastKind = 0, guards = 0;
};

class Drop : public StageFigure, public DropPickup {
public:
    // Only counts: the drop is not used up, so the same pickup contact can be replayed in each
    // iteration.
    void gotByPc() override { ++taken; }
    double amount() const override { return 5; }
    int taken = 0;
};

// Keeps what the listener reports in plain numbers, so these overrides add no allocations of their
// own.
class Manager : public SilentBattleManager {
public:
    void addCombo() override { ++combo; }
    void resetCombo() override { combo = 0; }
    void showEnemyUi(const enemyInfo& info) override { shownHp = info.hp; }
    void getGold(double amount) override { gold += amount; }
    int combo = 0;
    double shownHp = 0, gold = 0;
};

// An empty group carrying a category in cType and an owner. The benchmark holds the owners in its
// own locals and vectors, so they outlive the whole run.
std::shared_ptr<plat::DisplayObject> node(const char* category, const std::shared_ptr<plat::NodeOwner>& owner) {
    auto n = std::make_shared<plat::Group>();
    n->props()["cType"] = category;
    n->setOwner(owner);
    return n;
}

void BM_CrowdedFrameDispatch(benchmark::State& state) {
    plat::TestRuntime runtime;
    plat::PhysicsWorld world(runtime.app());
    plat::SeededRandom draws(11);
    Manager manager;
    skillRows skills(
        plat::Json::parse(R"([{"skillID": 1, "condition": "1:2", "conditionDuration": 3000, "target": "enemy"}])"));
    // The world is never stepped: contacts are handed straight to the listener, so the time covers
    // dispatch and the owners' replies, not physics.
    collisionlistener listener(world, manager, draws, skills);

    auto effects = std::make_shared<Effects>();
    auto hero = std::make_shared<Enemy>();
    std::vector<std::shared_ptr<Enemy>> enemies;
    std::vector<std::shared_ptr<Drop>> drops;
    std::vector<plat::ContactEvent> frame;
    auto heroNode = node("PC", hero);
    std::vector<std::shared_ptr<plat::DisplayObject>> effectNodes;
    for (int e = 0; e < 15; ++e) effectNodes.push_back(node("ATTACKEFFECT", effects));
    for (int i = 0; i < 30; ++i) {
        enemies.push_back(std::make_shared<Enemy>());
        auto enemyNode = node("ENEMY", enemies.back());
        // 30 enemies times 15 effects give 450 contacts. The effect nodes are shared between
        // enemies, and one Effects object owns all of them.
        for (const auto& effect : effectNodes) frame.push_back({plat::ContactPhase::Began, effect, enemyNode});
    }
    for (int i = 0; i < 150; ++i) {
        drops.push_back(std::make_shared<Drop>());
        // Every third drop is gold: 50 GOLD and 100 ETCDROP, which brings the frame to 600
        // contacts.
        frame.push_back({plat::ContactPhase::Began, heroNode, node(i % 3 == 0 ? "GOLD" : "ETCDROP", drops.back())});
    }
    for (const auto& contact : frame) listener.dispatch(contact);  // warm-up
    ::bench::CountAllocations count;
    const auto start = std::chrono::steady_clock::now();
    // One iteration replays the whole prepared frame, so time per iteration is time per frame and
    // budgetShare needs no further scaling. The events are built beforehand to keep their
    // allocations out of the count.
    for (auto _ : state) {
        for (const auto& contact : frame) listener.dispatch(contact);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    state.counters["allocations"] = static_cast<double>(count.tally().ours);
    state.counters["contacts"] = static_cast<double>(frame.size());
    state.counters["frame_budget_share"] = budgetShare(elapsed, state);
}
BENCHMARK(BM_CrowdedFrameDispatch);

}  // namespace
}  // namespace ov
