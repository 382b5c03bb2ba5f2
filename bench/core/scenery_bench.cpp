// Per-frame costs of walking scenes, as shares of the 16.7 ms frame budget:
// the position updater over 200 registered objects (half on physics bodies),
// and one frame of the automatic scroll of the busiest background.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "bench/core/bench_context.h"
#include "core/scenery/bgdata.h"
#include "core/globals.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "core/scenery/positionupdater.h"
#include "platform/physics/physics_world.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/json_file.h"
#include "tests/support/shared_record.h"

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60;

// Goes back 1260 to the right when the updater reports it gone left, so the field stays populated
// however many iterations run: a node at -250 would land at 1010.
struct Walker : ov::UpdaterObj {
    std::shared_ptr<plat::DisplayObject> node = std::make_shared<plat::DisplayObject>();
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return node; }
    void goneLeft() override { node->setX(node->x() + 1260); }
};

// Sums the clock around each call of frame and divides by the iterations, so set-up before the
// loop is not counted. A mean of 166,667 ns gives about 167 us_per_frame and a frame_budget_ratio
// of 0.01.
template <typename Fn>
void timeFrames(benchmark::State& state, Fn&& frame) {
    double ns = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        frame();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    }
    const double perFrame = ns / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = perFrame / 1000;
    state.counters["frame_budget_ratio"] = perFrame / kFrameBudgetNs;
}

void PositionUpdaterWith200Objects(benchmark::State& state) {
    plat::TestRuntime runtime;
    plat::PhysicsWorld world(runtime.app());
    // The fixed seed repeats the same positions and speeds on each run, which keeps runs
    // comparable.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> x(-200, 960), y(100, 400), vx(-9, 3);
    std::vector<std::shared_ptr<Walker>> walkers;
    ov::PositionUpdater updater{runtime.app()};
    for (int i = 0; i < 200; ++i) {
        auto w = std::make_shared<Walker>();
        w->node->setPosition(x(rng), y(rng));
        // Odd indices get a body, 100 of the 200.
        if (i % 2) {
            plat::BodyDef def;
            def.boxWidth = 40, def.boxHeight = 80;
            world.addBody(w->node, def);
        }
        updater.addObj(w);
        updater.setObjectSpeedTo(*w, vx(rng));
        walkers.push_back(w);
    }
    // Steps the updater directly instead of advancing the app, so the app's other frame work stays
    // out of the figure.
    timeFrames(state, [&] { updater.step(); });
}
BENCHMARK(PositionUpdaterWith200Objects)->Unit(benchmark::kMicrosecond);

// Stand-in sheet images for every descriptor, in the runtime's documents.
void provideArt(plat::TestRuntime& runtime) {
    // Has to run before a background is built. Descriptors are read from the device's resource
    // directory, while the images go to the documents folder that the global now names.
    ov::globals().resourceDirectory = runtime.device().documentsDirectory();
    for (const auto& entry :
         std::filesystem::directory_iterator(runtime.device().resourceDirectory() + "/imageAtlases")) {
        auto descriptor = plat::readJsonFile(entry.path().string());
        // A descriptor that cannot be read or names no image needs no file.
        if (!descriptor || !descriptor->contains("image")) continue;
        std::string path = ov::globals().resourceDirectory + "/" + (*descriptor)["image"].get<std::string>();
        // The image name may hold subfolders, which writing the picture needs in place.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        plat::writePng(path, {255, 255, 255, 255}, 1, 1);
    }
}

// The description with the most layer children.
std::string busiestBackground(ov::GameContext& context) {
    // Stays empty if no description is in sheet form.
    std::string best;
    // Starting below zero lets a background without children still be chosen; the strict
    // comparison further down keeps the first of equals, so counts of 12, 30 and 30 pick the
    // second key.
    int most = -1;
    for (const auto& key : ov::bgDataKeys()) {
        if (!ov::isSheetForm(ov::loadBgData(key))) continue;
        auto layers = std::make_shared<ov::layerSetter>();
        layers->initialize();
        auto bg = std::make_shared<ov::parallaxScroll>(context);
        bg->initialize(layers, ov::loadBgData(key));
        int children = 0;
        for (int i = 0; i < bg->layerCount(); ++i) children += bg->getLayer(i)->numChildren();
        if (children > most) most = children, best = key;
        // Each trial is taken down before the next is built, so its objects do not add up.
        bg->removeAll();
        layers->removeAll();
    }
    context.app().advanceFrames(1);
    return best;
}

void ScrollOfTheBusiestBackground(benchmark::State& state) {
    plat::TestRuntime runtime;
    bench::BenchContext game{runtime};
    provideArt(runtime);
    const std::string key = busiestBackground(game.context);
    auto layers = std::make_shared<ov::layerSetter>();
    layers->initialize();
    auto bg = std::make_shared<ov::parallaxScroll>(game.context);
    bg->initialize(layers, ov::loadBgData(key));
    // Scrolling is started once, outside the timing; each timed frame is then a single direct
    // update.
    bg->scroll();
    state.SetLabel(key + ", every child moved directly");
    timeFrames(state, [&] { bg->update(); });
    bg->stopScroll();
    bg->removeAll();
}
BENCHMARK(ScrollOfTheBusiestBackground)->Unit(benchmark::kMicrosecond);

}  // namespace
