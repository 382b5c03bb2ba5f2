// 5,000 animated sprites from one sheet, one frame each iteration: the
// display list's walk alone (a canvas that only takes the triangles), the
// whole frame through the OpenGL renderer headless (SDL offscreen driver),
// and that frame side by side with a minimal GL program drawing the same
// quads in one call (goal: at most 1.15 times its time).
// Reported per frame as a share of the 16.7 ms budget, with the draw calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench/display/wall_and_cpu.h"
#include "bench/display/reference_quads.h"
#include "platform/display/sprite.h"
#include "platform/render/png.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/runtime/runtime.h"

namespace {

constexpr int kSprites = 5000;
constexpr double kFrameBudgetNs = 1e9 / 60;

struct SpriteField {
    plat::TestRuntime runtime;
    std::shared_ptr<plat::Group> stage = plat::make<plat::Group>();
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(256 * 32 * 4, 255);

    SpriteField() {
        // An 8-frame strip, 32 x 32 each.
        std::string png = runtime.root() + "/strip.png";
        plat::writePng(png, pixels, 256, 32);
        std::vector<plat::SheetFrame> frames;
        for (int i = 0; i < 8; ++i) frames.push_back({"f" + std::to_string(i), i * 32, 0, 32, 32, 0, 0, 32, 32});
        auto sheet = std::make_shared<plat::ImageSheet>(std::move(frames), 256, 32, png);
        plat::SpriteSequence run;
        run.name = "run";
        run.count = 8;
        run.time = 400;
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = plat::make<plat::Sprite>(sheet, std::vector<plat::SpriteSequence>{run});
            sprite->setPosition(i % 100 * 9.6, i / 100 * 12.8);
            sprite->setRotation(i % 360);
            sprite->setXScale(i % 2 ? -1 : 1);
            sprite->setFrame(i % 8 + 1);
            sprite->play();
            stage->insert(sprite);
        }
    }
};

struct NullCanvas : plat::Canvas {
    std::size_t vertices = 0;
    void drawTriangles(const plat::DrawState&, const plat::Vertex*, std::size_t count, const std::uint16_t*,
                       std::size_t) override {
        vertices += count;
    }
};

void reportPerFrame(benchmark::State& state, std::chrono::steady_clock::time_point begin) {
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    state.counters["frame_budget_ratio"] = ns / static_cast<double>(state.iterations()) / kFrameBudgetNs;
}

void SpritesDisplayListWalk(benchmark::State& state) {
    SpriteField field;
    NullCanvas canvas;
    plat::DrawContext context;
    context.canvas = &canvas;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        field.runtime.app().advanceFrames(1);
        field.stage->render(context);
    }
    reportPerFrame(state, begin);
    benchmark::DoNotOptimize(canvas.vertices);
}
BENCHMARK(SpritesDisplayListWalk)->Unit(benchmark::kMillisecond);

void SpritesRenderedHeadless(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SpriteField field;
    plat::Window window("bench", 960, 640);
    plat::Renderer renderer(960, 640);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        field.runtime.app().advanceFrames(1);
        renderer.render(*field.stage);
        renderer.finish();
    }
    reportPerFrame(state, begin);
    state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
    state.counters["triangles"] = renderer.lastFrame().triangles;
}
BENCHMARK(SpritesRenderedHeadless)->Unit(benchmark::kMillisecond);

// Keeps the frame's vertices for the reference program.
struct CapturingCanvas : plat::Canvas {
    std::vector<plat::Vertex> vertices;
    void drawTriangles(const plat::DrawState&, const plat::Vertex* v, std::size_t count, const std::uint16_t*,
                       std::size_t) override {
        vertices.insert(vertices.end(), v, v + count);
    }
};

void SpritesAgainstTheReferenceProgram(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SpriteField field;
    plat::Window window("bench", 960, 640);
    plat::Renderer renderer(960, 640);
    bench::ReferenceQuads reference(960, 640, field.pixels, 256, 32, kSprites);
    CapturingCanvas capture;
    plat::DrawContext context;
    context.canvas = &capture;
    // Wall time, and CPU time of the whole process: llvmpipe rasterises on
    // worker threads, and on a busy machine the CPU figure is the steadier one.
    bench::Clocks ours, minimal;
    for (auto _ : state) {
        field.runtime.app().advanceFrames(1);
        bench::Clocks::Mark begin;
        renderer.render(*field.stage);
        renderer.finish();
        ours.add(begin);
        capture.vertices.clear();
        field.stage->render(context);
        bench::Clocks::Mark referenceBegin;
        reference.drawAndFinish(capture.vertices);
        minimal.add(referenceBegin);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["renderer_ms"] = ours.wallNs / frames / 1e6;
    state.counters["reference_ms"] = minimal.wallNs / frames / 1e6;
    state.counters["ratio_to_reference"] = ours.wallNs / minimal.wallNs;
    state.counters["cpu_ratio_to_reference"] = ours.cpuNs / minimal.cpuNs;
    state.counters["frame_budget_ratio"] = ours.wallNs / frames / kFrameBudgetNs;
}
BENCHMARK(SpritesAgainstTheReferenceProgram)->Unit(benchmark::kMillisecond);

}  // namespace
