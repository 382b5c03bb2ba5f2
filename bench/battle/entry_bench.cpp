// Entering a battle as the game does: the loading scene for stage 1001, whose
// preload builds the battle scene (the manager, its 150 drops, the HUD),
// until the battle is shown and started. Nothing is drawn. The figure is the
// game thread's CPU time over the whole entry in frame budgets (goal: at
// most 2), with its longest frame apart.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "bench/battle/battle_runtime.h"
#include "bench/battle/bench_battle_gateway.h"
#include "battle/hud/battlehudparts.h"
#include "battle/scene/gotoplayscene.h"
#include "battle/scene/playscene.h"
#include "core/globals.h"
#include "core/scenery/positionupdater.h"
#include "core/ui/loadingscene.h"
#include "platform/render/png.h"
#include "tests/support/shared_record.h"

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60;

double threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

class EmptyScene : public plat::Scene {};

struct BattleEntry {
    BattleEntry() {
        // The loading scene shows one of its tips: each only needs to load.
        for (const std::string& tip : ov::LoadingScene::tipNames()) {
            const std::string png = ov::globals().resourceDirectory + "/images/ui/loading/" + tip + ".png";
            std::filesystem::create_directories(std::filesystem::path(png).parent_path());
            plat::writePng(png, {255, 255, 255, 255}, 1, 1);
        }
        auto& scenes = setup.runtime.scenes();
        for (const char* name : {ov::playsceneManager::kResultScene, ov::playsceneManager::kEventScene,
                                 ov::playsceneManager::kTitleScene}) {
            scenes.registerScene(name, [] { return std::make_unique<EmptyScene>(); });
        }
        scenes.registerScene(ov::LoadingScene::kName,
                             [this] { return std::make_unique<ov::LoadingScene>(gateway.context()); });
        scenes.registerScene(ov::PlayScene::kName, [this] {
            return std::make_unique<ov::PlayScene>(gateway.context(),
                                                   std::make_unique<bench::ForwardingBattleGateway>(gateway),
                                                   ov::battleHudParts(gateway.context(), hudGateway));
        });
    }
    ~BattleEntry() {
        auto& scenes = setup.runtime.scenes();
        if (!scenes.currentName().empty()) {
            scenes.gotoScene(ov::playsceneManager::kTitleScene);
            scenes.removeHidden();
        }
        gateway.context().positionUpdater().removeAll();
    }

    bench::BattleRuntime setup;
    bench::BenchBattleGateway gateway{setup.runtime, bench::BenchBattleGateway::Enemies::asShipped};
    std::shared_ptr<bench::BenchHudGateway> hudGateway = std::make_shared<bench::BenchHudGateway>(gateway);
};

void EnterBattle(benchmark::State& state) {
    double entryNs = 0, longestNs = 0, frames = 0;
    bool shown = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto entry = std::make_unique<BattleEntry>();
        auto& runtime = entry->setup.runtime;
        state.ResumeTiming();
        const double begin = threadCpuNs();
        runtime.scenes().gotoScene(ov::LoadingScene::kName, ov::battleStartParams(1001, bench::sampleStage(1001)));
        // The loading scene waits 0.7 s of play; ten seconds is far beyond any entry.
        for (int frame = 0; runtime.scenes().currentName() != ov::PlayScene::kName && frame < 600; ++frame) {
            const double before = threadCpuNs();
            runtime.app().advanceFrames(1);
            longestNs = std::max(longestNs, threadCpuNs() - before);
            ++frames;
        }
        entryNs += threadCpuNs() - begin;
        shown = shown && runtime.scenes().currentName() == ov::PlayScene::kName;
        state.PauseTiming();
        entry.reset();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["entry_frame_budgets"] = entryNs / runs / kFrameBudgetNs;
    state.counters["longest_frame_budgets"] = longestNs / kFrameBudgetNs;
    state.counters["frames"] = frames / runs;
    if (!shown) state.SkipWithError("the battle was not shown");
}
BENCHMARK(EnterBattle)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
