// Our heap allocations per frame once warm, in the development scenes run
// headless and rendered as the executable does (goal: 0). The GL driver's
// allocations inside the renderer's GL calls are shown apart; see
// docs/benchmarks.md for what the counter sees.
#include <benchmark/benchmark.h>

#include "bench/alloc/allocation_counter.h"
#include "bench/core/headless_stage.h"
#include "core/dev/devgraveyard.h"
#include "platform/demo/demo_scene.h"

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
    stage.enter(
        "dev.graveyard", [] { return std::make_unique<ov::DevGraveyardScene>(); }, kWarmUpFrames);
    countFrames(state, stage);
}
BENCHMARK(DevGraveyardFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
