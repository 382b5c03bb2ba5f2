// The renderer on the game's own screens, against the least a GL program can
// do to draw the same batches (bench/display/reference_batches.h): the
// development scenes of the equipment screen, the currency bar's shops and
// the item views, on the placeholder art, each warm. Every
// iteration advances one frame, captures its batches, then draws it with
// the renderer and with the reference, both waiting for the GL; the goal is
// the renderer within 1.15 times the reference.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "bench/core/headless_stage.h"
#include "bench/display/reference_batches.h"
#include "bench/display/wall_and_cpu.h"
#include "bench/screens/quiet_gateway_ui.h"
#include "core/globals.h"
#include "core/ui/charsets.h"
#include "core/game_context.h"
#include "growth/dev/devitemviews.h"
#include "online/gateway/module_network.h"
#include "platform/display/bitmap_text.h"
#include "platform/net/fake_http_client.h"
#include "screens/dev/devequipscene.h"
#include "screens/dev/devshopsscene.h"
#include "screens/shop/store.h"
#include "tools/placeholder/passes.h"
#include "tests/support/shared_record.h"

namespace {

constexpr int kWarmUpFrames = 120;

// A screen on sample data: the gateway over a fake client nobody answers,
// a store client with no store, the placeholder art with its bitmap fonts.
struct Screen {
    bench::HeadlessStage stage{false};
    plat::FakeHttpClient http{stage.runtime.app()};
    bench::QuietGatewayUi ui;
    std::unique_ptr<ov::ModuleNetwork> network;
    std::unique_ptr<ov::StoreClient> store;  // the shops' buttons need one; nothing is bought
    std::optional<ov::GameContext> context;
    const std::string name;

    Screen(std::string scene, const std::function<std::unique_ptr<plat::Scene>(Screen&)>& make)
        : name(std::move(scene)) {
        ov::placeholder::Job art;
        art.assetsDir = OV_ASSETS_DIR;
        art.dataDir = OV_PLACEHOLDER_DATA_DIR;
        art.outDir = stage.runtime.device().documentsDirectory();
        ov::placeholder::runPasses(art, {"atlas", "fonts", "skeletons"});
        // The font registry outlives a benchmark's folder: point it at this one.
        for (const auto& [charset, file] : ov::charsets::table()) {
            if (std::filesystem::exists(art.outDir / file))
                plat::BitmapFonts::shared().registerFont(charset, (art.outDir / file).string());
        }
        ov::globals().resourceDirectory = art.outDir;
        stage.runtime.setHttp(&http);
        network = std::make_unique<ov::ModuleNetwork>(stage.runtime, ui);
        context.emplace(stage.runtime, *network, ov::globals());
        store = std::make_unique<ov::StoreClient>(stage.runtime, *network, nullptr, ov::StorePlatform::None, "");
        stage.enter(
            name, [this, make] { return make(*this); }, kWarmUpFrames);
    }
    ~Screen() {
        // The scene holds the gateway: it goes first.
        stage.runtime.scenes().removeScene(name);
        store.reset();
        network.reset();
        stage.runtime.setHttp(nullptr);
    }
};

using ScreenFactory = std::function<std::unique_ptr<plat::Scene>(Screen&)>;

void againstTheReference(benchmark::State& state, const std::string& name, const ScreenFactory& make) {
    Screen screen(name, make);
    plat::Renderer& renderer = *screen.stage.renderer;
    bench::ReferenceBatches reference(960, 640);
    bench::CapturedFrame frame;
    plat::DrawContext context;
    context.canvas = &frame;
    auto capture = [&] {
        frame.clear();
        screen.stage.runtime.stage().render(context);
    };
    capture();
    reference.drawAndFinish(frame);  // its textures uploaded, as the renderer's are
    bench::Clocks ours, minimal;
    for (auto _ : state) {
        screen.stage.runtime.app().advanceFrames(1);
        capture();
        bench::Clocks::Mark begin;
        renderer.render(screen.stage.runtime.stage());
        renderer.finish();
        ours.add(begin);
        bench::Clocks::Mark referenceBegin;
        reference.drawAndFinish(frame);
        minimal.add(referenceBegin);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
    state.counters["reference_draw_calls"] = static_cast<double>(frame.batches.size());
    state.counters["filtered_or_masked"] = frame.filteredOrMasked();
    state.counters["renderer_ms"] = ours.wallNs / frames / 1e6;
    state.counters["reference_ms"] = minimal.wallNs / frames / 1e6;
    state.counters["ratio_to_reference"] = ours.wallNs / minimal.wallNs;
    state.counters["cpu_ratio_to_reference"] = ours.cpuNs / minimal.cpuNs;
}

void EquipmentScreen(benchmark::State& state) {
    againstTheReference(state, ov::DevEquipScene::kName, [](Screen& s) {
        return std::make_unique<ov::DevEquipScene>(*s.context, *s.network, *s.store, false);
    });
}
BENCHMARK(EquipmentScreen)->Unit(benchmark::kMillisecond);

void ShopsScreen(benchmark::State& state) {
    againstTheReference(state, ov::DevShopsScene::kName, [](Screen& s) {
        return std::make_unique<ov::DevShopsScene>(*s.context, *s.network, *s.store);
    });
}
BENCHMARK(ShopsScreen)->Unit(benchmark::kMillisecond);

void ItemViewsScreen(benchmark::State& state) {
    againstTheReference(state, ov::DevItemViewsScene::kName,
                        [](Screen& s) { return std::make_unique<ov::DevItemViewsScene>(*s.context); });
}
BENCHMARK(ItemViewsScreen)->Unit(benchmark::kMillisecond);

}  // namespace
