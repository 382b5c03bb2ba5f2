// Our heap allocations per frame once warm, in the development scenes run
// headless and rendered as the executable does (goal: 0). The GL driver's
// allocations inside the renderer's GL calls are shown apart; see
// docs/benchmarks.md for what the counter sees.
#include <benchmark/benchmark.h>

#include "bench/alloc/allocation_counter.h"
#include "bench/battle/battle_runtime.h"
#include "bench/battle/bench_battle_gateway.h"
#include "bench/battle/busy_field.h"
#include "bench/core/headless_stage.h"
#include "bench/core/hub_screens.h"
#include "core/dev/devgraveyard.h"
#include "battle/hud/battlehudparts.h"
#include "battle/scene/gotoplayscene.h"
#include "battle/scene/playscene.h"
#include "core/globals.h"
#include "core/scenery/positionupdater.h"
#include "platform/demo/demo_scene.h"
#include "platform/render/png.h"
#include "screens/dev/devequipscene.h"
#include "screens/dev/villagesamples.h"
#include "screens/village/villagescene.h"
#include "tests/support/shared_record.h"

namespace {

constexpr int kWarmUpFrames = 120;

void countFrames(benchmark::State& state, bench::HeadlessStage& stage) {
    bench::AllocationTally total;
    for (auto _ : state) {
        bench::CountAllocations count;
        stage.runtime.app().advanceFrames(1);
        total += count.tally();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = static_cast<double>(total.ours) / frames;
    state.counters["bytes_per_frame"] = static_cast<double>(total.oursBytes) / frames;
    state.counters["driver_allocations_per_frame"] = static_cast<double>(total.driver) / frames;
    state.counters["draw_calls"] = stage.renderer->lastFrame().drawCalls;
}

void PlatformDemoFrame(benchmark::State& state) {
    bench::HeadlessStage stage;
    stage.enter(
        "platform.demo", [] { return std::make_unique<plat::demo::DemoScene>(); }, kWarmUpFrames);
    countFrames(state, stage);
}
BENCHMARK(PlatformDemoFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

void DevGraveyardFrame(benchmark::State& state) {
    bench::HeadlessStage stage;
    stage.paintPlaceholderArt();
    // The scene reads only the runtime and the art folder of the context.
    bench::HubScreens hub(stage.runtime);
    stage.enter(
        "dev.graveyard", [&] { return std::make_unique<ov::DevGraveyardScene>(hub.context); }, kWarmUpFrames);
    countFrames(state, stage);
}
BENCHMARK(DevGraveyardFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The hub screens show the currency bar, whose tick runs every second: five of them are counted.
// What the hub screens show: sheets, pictures, bitmap fonts and skeletons.
const std::vector<std::string> kHubArt = {"atlas", "pictures", "fonts", "skeletons"};

// The village is warm once the hero has walked in and the screen has
// filled its panels (a one-off on arrival), then the same warm-up.
constexpr int kVillageArrivalFrames =
    static_cast<int>((ov::VillageScene::kWalkDelayMs + ov::VillageScene::kWalkMs) * 60 / 1000) + 1;

void VillageFrame(benchmark::State& state) {
    bench::HeadlessStage stage;
    stage.paintPlaceholderArt(kHubArt);
    bench::HubScreens hub(stage.runtime);
    ov::seedVillageSamples(hub.network);
    stage.enter(
        ov::VillageScene::kName,
        [&] { return std::make_unique<ov::VillageScene>(hub.context, hub.network, hub.store); },
        kVillageArrivalFrames + kWarmUpFrames);
    countFrames(state, stage);
}
BENCHMARK(VillageFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

void EquipFrame(benchmark::State& state) {
    bench::HeadlessStage stage;
    stage.paintPlaceholderArt(kHubArt);
    bench::HubScreens hub(stage.runtime);
    stage.enter(
        ov::DevEquipScene::kName,
        [&] { return std::make_unique<ov::DevEquipScene>(hub.context, hub.network, hub.store, false); }, kWarmUpFrames);
    countFrames(state, stage);
}
BENCHMARK(EquipFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

class EmptyScene : public plat::Scene {};

// The busy battle drawn: thirty enemies no strike ends, thirty drops, the
// hero striking and using a skill every second, the whole HUD. Counted once
// the pools are warm: twenty seconds in, the field filled again.
void BattleFrame(benchmark::State& state) {
    bench::HeadlessStage stage;
    stage.paintPlaceholderArt({"atlas", "skeletons", "masks"});
    const std::string page = ov::globals().resourceDirectory + "/bench-font.png";
    plat::writePng(page, {255, 255, 255, 255}, 1, 1);
    bench::registerCounterFonts(page);
    bench::BenchBattleGateway gateway(stage.runtime, bench::BenchBattleGateway::Enemies::sturdy);
    auto hud = std::make_shared<bench::BenchHudGateway>(gateway);
    auto& scenes = stage.runtime.scenes();
    for (const char* name :
         {ov::playsceneManager::kResultScene, ov::playsceneManager::kEventScene, ov::playsceneManager::kTitleScene}) {
        scenes.registerScene(name, [] { return std::make_unique<EmptyScene>(); });
    }
    scenes.registerScene(ov::PlayScene::kName, [&] {
        return std::make_unique<ov::PlayScene>(gateway.context(),
                                               std::make_unique<bench::ForwardingBattleGateway>(gateway),
                                               ov::battleHudParts(gateway.context(), hud));
    });
    scenes.gotoScene(ov::PlayScene::kName, ov::battleStartParams(1001, bench::quietStage()));
    auto& manager = *static_cast<ov::PlayScene*>(scenes.current())->manager();
    manager.autoAttack().setAuto(true);
    auto& app = stage.runtime.app();
    for (int frame = 0; frame < 1320; ++frame) {
        if (frame % 1200 == 0) {
            manager.parts().pool().disposeAll();
            bench::fillTheField(manager);
        }
        if (frame % 60 == 0) manager.onSkill(1 + (frame / 60) % 3);
        app.advanceFrames(1);
    }
    // A skill every second, fired between the counted frames.
    int frame = 0;
    auto skills = app.performWithDelay(
        app.lifetime(), 1000, [&](const plat::TimerEvent&) { manager.onSkill(1 + (frame++) % 3); }, 0);
    countFrames(state, stage);
    skills.cancel();
    scenes.gotoScene(ov::playsceneManager::kTitleScene);
    scenes.removeHidden();
    gateway.context().positionUpdater().removeAll();
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
