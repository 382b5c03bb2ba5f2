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
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "actors/enemies/spawnprotocol.h"
#include "bench/alloc/allocation_counter.h"
#include "bench/battle/battle_runtime.h"
#include "bench/battle/bench_battle_gateway.h"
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
        ov::positionupdater().removeAll();
    }
    ov::playsceneManager& start(int stageId, const plat::Json& stage, ov::BattleHudFactory hud = {}) {
        manager = std::make_shared<ov::playsceneManager>(setup.runtime, gateway, std::move(hud));
        manager->initialize(stageId);
        setup.runtime.stage().insert(manager->display_obj());
        manager->setInit(stage.value("itemList", plat::Json::array()), stage.value("stageInfo", plat::Json::array()));
        manager->run();
        manager->setAuto(true);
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

// Thirty enemies that do not die spread over the field, the drops of thirty
// kills on the ground, the hero striking; skills whenever they are ready.
void fillTheField(ov::playsceneManager& manager) {
    for (int i = 0; i < 30; ++i) {
        ov::SpawnOrder order;
        order.enemyNo = bench::BenchBattleGateway::kSturdyEnemy;
        order.groundY = 470 + (i % 3) * 10;
        auto enemy = ov::spawnProtocol(manager.pool(), order);
        if (!enemy) continue;
        enemy->image->setPosition(260 + i * 22, std::nullopt);
        manager.drops().dropItem(*enemy->image, ov::DropKind::gold, 5);
    }
}

void BusyBattleFrame(benchmark::State& state) {
    StageBattle battle(bench::BenchBattleGateway::Enemies::sturdy);
    auto& manager =
        battle.start(1001, bench::quietStage(), ov::battleHudParts(battle.setup.runtime, battle.hudGateway));
    auto& app = battle.setup.runtime.app();
    double ns = 0;
    std::uint64_t allocations = 0, countedFrames = 0;
    int frame = 0;
    for (auto _ : state) {
        // Every 20 s of play the field is filled again; the first fill warms the pools.
        if (frame % 1200 == 0) {
            manager.pool().disposeAll();
            fillTheField(manager);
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
    state.counters["enemies_live"] = manager.counter().count();
}
BENCHMARK(BusyBattleFrame)->Iterations(3600);

}  // namespace
