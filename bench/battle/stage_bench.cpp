// Whole battles as the game runs them, on the virtual clock: the manager
// assembled for a stage from the backend's sample tables, the hero on auto
// attack, nothing drawn (the renderer has its own benchmarks).
// - WholeStage1001: the stage from its first row to its clear; the figure
//   is simulated time over wall time (goal: at least 100 times real time).
// - BusyBattleFrame: 30 enemies on the field, the hero striking and using
//   skills, 30 drops on the ground, the whole HUD (battle buttons, the
//   hero's panel, the enemy panel); the game thread's cost of a frame as a
//   share of the 16.7 ms budget (goal: at most 0.05) and its heap
//   allocations once warm (goal: none).
// - CrowdedBattleFrames: that frame with 10, 30, 100 and 300 enemies, one
//   after the other in one run, in the game thread's CPU time (the share of
//   a loaded machine's wall clock it gets says nothing of the game); the
//   cost per enemy (goal: at 300 at most twice that at 10), 300 enemies as
//   a share of the budget (goal: at most 0.05), the hero's attack effects
//   in use and how many of the bodies the physics' broad phase holds.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "actors/effects/attackeffect.h"
#include "actors/heroes/playercharacter.h"
#include "bench/alloc/allocation_counter.h"
#include "bench/battle/battle_runtime.h"
#include "bench/battle/bench_battle_gateway.h"
#include "bench/battle/busy_field.h"
#include "battle/hud/battlehudparts.h"
#include "battle/scene/playscenemanager.h"
#include "core/scenery/positionupdater.h"

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60;
constexpr double kFrameMs = 1000.0 / 60;

// Where a battle leads; the benchmark only needs the scenes to exist.
class EmptyScene : public plat::Scene {};

struct StageBattle {
    explicit StageBattle(bench::BenchBattleGateway::Enemies enemies) : gateway(setup.runtime, enemies) {
        for (const char* name : {ov::playsceneManager::kResultScene, ov::playsceneManager::kEventScene,
                                 ov::playsceneManager::kTitleScene}) {
            setup.runtime.scenes().registerScene(name, [] { return std::make_unique<EmptyScene>(); });
        }
    }
    ~StageBattle() {
        if (manager) manager->removeAll();
        gateway.context().positionUpdater().removeAll();
    }
    ov::playsceneManager& start(int stageId, const plat::Json& stage, ov::BattleHudFactory hud = {}) {
        manager = std::make_shared<ov::playsceneManager>(gateway.context(), gateway, std::move(hud));
        manager->initialize(stageId);
        setup.runtime.stage().insert(manager->display_obj());
        manager->setInit(stage.value("itemList", plat::Json::array()), stage.value("stageInfo", plat::Json::array()));
        manager->run();
        manager->autoAttack().setAuto(true);
        return *manager;
    }

    bench::BattleRuntime setup;
    bench::BenchBattleGateway gateway;
    std::shared_ptr<bench::BenchHudGateway> hudGateway = std::make_shared<bench::BenchHudGateway>(gateway);
    std::shared_ptr<ov::playsceneManager> manager;
};

void WholeStage1001(benchmark::State& state) {
    double simulatedMs = 0, wallMs = 0;
    bool cleared = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<StageBattle>(bench::BenchBattleGateway::Enemies::asShipped);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        auto& manager = battle->start(1001, bench::sampleStage(1001));
        int frames = 0;
        // Three minutes of play at most; the stage clears in well under one.
        while (manager.state() == ov::BattleState::init && frames < 180 * 60) {
            battle->setup.runtime.app().advanceFrames(1);
            ++frames;
        }
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        simulatedMs += frames * kFrameMs;
        cleared = cleared && manager.state() == ov::BattleState::cleared;
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = simulatedMs / wallMs;
    state.counters["simulated_s"] = simulatedMs / 1000 / static_cast<double>(state.iterations());
    if (!cleared) state.SkipWithError("stage 1001 did not clear");
}
BENCHMARK(WholeStage1001)->Iterations(3)->Unit(benchmark::kMillisecond);

void BusyBattleFrame(benchmark::State& state) {
    StageBattle battle(bench::BenchBattleGateway::Enemies::sturdy);
    auto& manager =
        battle.start(1001, bench::quietStage(), ov::battleHudParts(battle.gateway.context(), battle.hudGateway));
    auto& app = battle.setup.runtime.app();
    double ns = 0;
    std::uint64_t allocations = 0, countedFrames = 0;
    int frame = 0;
    for (auto _ : state) {
        // Every 20 s of play the field is filled again; the first fill warms the pools.
        if (frame % 1200 == 0) {
            manager.parts().pool().disposeAll();
            bench::fillTheField(manager);
        }
        if (frame % 60 == 0) manager.onSkill(1 + (frame / 60) % 3);
        const auto begin = std::chrono::steady_clock::now();
        // Counted: warm frames, two seconds after a fill (its spawns and drops settle).
        if (frame >= 1200 && frame % 1200 >= 120) {
            bench::CountAllocations count;
            app.advanceFrames(1);
            allocations += count.tally().ours;
            ++countedFrames;
        } else {
            app.advanceFrames(1);
        }
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
        ++frame;
    }
    const double perFrame = ns / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = perFrame / 1000;
    state.counters["frame_budget_ratio"] = perFrame / kFrameBudgetNs;
    state.counters["allocations_per_frame"] =
        countedFrames ? static_cast<double>(allocations) / static_cast<double>(countedFrames) : 0;
    state.counters["enemies_live"] = manager.parts().counter().count();
}
BENCHMARK(BusyBattleFrame)->Iterations(3600);

double threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

struct CrowdFrames {
    double ns = 0, effects = 0, bodies = 0, inBroadPhase = 0;
    int mostEffects = 0, enemies = 0;
};

// The busy frame with a crowd, in a battle of its own: two seconds to
// settle, then the measured frames. Unfiltered, the physics pairs every
// body with every other, as it did before the dispatch told it which pairs
// matter.
CrowdFrames crowdFrames(int crowd, int measuredFrames, bool filtered) {
    constexpr int kSettleFrames = 120;
    StageBattle battle(bench::BenchBattleGateway::Enemies::sturdy);
    auto& manager =
        battle.start(1001, bench::quietStage(), ov::battleHudParts(battle.gateway.context(), battle.hudGateway));
    if (!filtered) battle.setup.world.setContactFilter(nullptr);
    auto& app = battle.setup.runtime.app();
    bench::fillTheField(manager, crowd);
    CrowdFrames out;
    for (int frame = 0; frame < kSettleFrames + measuredFrames; ++frame) {
        if (frame % 60 == 0) manager.onSkill(1 + (frame / 60) % 3);
        const double begin = threadCpuNs();
        app.advanceFrames(1);
        if (frame < kSettleFrames) continue;
        out.ns += threadCpuNs() - begin;
        const int inUse = manager.parts().pc()->nodes().attackEffectPool->inUseCount();
        out.effects += inUse;
        out.mostEffects = std::max(out.mostEffects, inUse);
        out.bodies += static_cast<double>(battle.setup.world.bodyCount());
        out.inBroadPhase += static_cast<double>(battle.setup.world.broadPhaseCount());
    }
    out.ns /= measuredFrames;
    out.effects /= measuredFrames;
    out.bodies /= measuredFrames;
    out.inBroadPhase /= measuredFrames;
    out.enemies = manager.parts().counter().count();
    return out;
}

void CrowdedBattleFrames(benchmark::State& state) {
    for (auto _ : state) {
        double perEnemyAtTen = 0, atThreeHundred = 0;
        for (const int crowd : {10, 30, 100, 300}) {
            const CrowdFrames frames = crowdFrames(crowd, 600, true);
            const double perEnemy = frames.ns / crowd;
            if (crowd == 10) perEnemyAtTen = perEnemy;
            if (crowd == 300) atThreeHundred = frames.ns;
            const std::string at = "_" + std::to_string(crowd);
            state.counters["us_per_enemy" + at] = perEnemy / 1000;
            state.counters["frame_budget_ratio" + at] = frames.ns / kFrameBudgetNs;
            state.counters["enemies_live" + at] = frames.enemies;
            state.counters["effects_live" + at] = frames.effects;
            state.counters["effects_live_most" + at] = frames.mostEffects;
            state.counters["bodies" + at] = frames.bodies;
            state.counters["in_broad_phase" + at] = frames.inBroadPhase;
            if (crowd == 300) state.counters["per_enemy_300_over_10"] = perEnemy / perEnemyAtTen;
        }
        // The same 300 without the filter, side by side; fewer frames, each is long.
        const CrowdFrames unfiltered = crowdFrames(300, 120, false);
        state.counters["frame_budget_ratio_300_unfiltered"] = unfiltered.ns / kFrameBudgetNs;
        state.counters["filtered_over_unfiltered_300"] = atThreeHundred / unfiltered.ns;
    }
}
BENCHMARK(CrowdedBattleFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
