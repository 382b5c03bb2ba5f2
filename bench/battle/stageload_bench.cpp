// The load of a 1,000-row stage, as the battle does it when shown: the
// set-up's check of the script and preload of its enemies, then the run that
// queues its rows. The argument is the number of enemy rows (each preloads
// one enemy, spread over the shipped walking enemies): 10, as many as the
// largest shipped stage, and 64, the most the pool allows; the rest are
// messages and scroll changes. The figure is the game thread's time of the
// load as a share of the 16.7 ms frame budget (goal: under 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "battle/scene/playscenemanager.h"
#include "battle/stage/stagecheck.h"
#include "bench/battle/battle_runtime.h"
#include "bench/battle/bench_battle_gateway.h"
#include "core/scenery/positionupdater.h"

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60;
constexpr int kRows = 1000;
constexpr int kStage = 1001;

plat::Json thousandRows(std::size_t enemyRows) {
    const int walkers[] = {50001, 50002, 50003};
    plat::Json rows = plat::Json::array();
    for (int i = 0; i < kRows; ++i) {
        plat::Json row = {{"distance", i}, {"showPosY", 480}, {"showRate", 100}, {"gold", 5}, {"exp", 3}};
        if (static_cast<std::size_t>(i) < enemyRows) {
            row["eventName"] = "enemyShow";
            row["enemyNo"] = walkers[i % 3];
            row["value"] = "";
        } else if (i % 2 == 0) {
            row["eventName"] = "showMessage";
            row["value"] = "row " + std::to_string(i);
        } else {
            row["eventName"] = "setScrollSpeed";
            row["value"] = 8;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void StageLoad1000Rows(benchmark::State& state) {
    const auto enemyRows = static_cast<std::size_t>(state.range(0));
    const plat::Json script = thousandRows(enemyRows);
    double ns = 0, cpuNs = 0;
    std::size_t pooled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<bench::BattleRuntime>();
        auto gateway =
            std::make_unique<bench::BenchBattleGateway>(setup->runtime, bench::BenchBattleGateway::Enemies::asShipped);
        auto manager = std::make_shared<ov::playsceneManager>(gateway->context(), *gateway);
        manager->initialize(kStage);
        setup->runtime.stage().insert(manager->display_obj());
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const std::clock_t cpuBegin = std::clock();
        manager->setInit(plat::Json::array(), script);
        manager->run();
        cpuNs += static_cast<double>(std::clock() - cpuBegin) * 1e9 / CLOCKS_PER_SEC;
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        pooled = 0;
        for (const auto& [number, list] : manager->parts().pool().poolTable()) pooled += list.size();
        manager->removeAll();
        manager.reset();
        gateway->context().positionUpdater().removeAll();
        gateway.reset();
        setup.reset();
        state.ResumeTiming();
    }
    state.counters["frame_budgets"] = ns / static_cast<double>(state.iterations()) / kFrameBudgetNs;
    state.counters["enemies_built"] = static_cast<double>(pooled);
    state.counters["cpu_frame_budgets"] = cpuNs / static_cast<double>(state.iterations()) / kFrameBudgetNs;
    if (pooled != enemyRows) state.SkipWithError("the preload did not build one enemy per row");
}
BENCHMARK(StageLoad1000Rows)->Arg(10)->Arg(ov::StageLimits::kPoolSize)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
