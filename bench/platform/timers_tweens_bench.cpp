// One frame of 10,000 running timers or tweens; reported per item and as a
// share of the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/app/app.h"
#include "platform/display/node.h"

namespace {

constexpr int kItems = 10000;
constexpr double kFrameBudgetNs = 1e9 / 60;

// Times the frames itself so the figures are plain numbers in the report.
template <typename Frame>
void runFrames(benchmark::State& state, Frame frame) {
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    double perFrame = ns / static_cast<double>(state.iterations());
    state.counters["ns_per_item"] = perFrame / kItems;
    state.counters["frame_budget_ratio"] = perFrame / kFrameBudgetNs;
}

void TimersOneFrame(benchmark::State& state) {
    plat::App app(std::make_unique<plat::VirtualClock>());
    int fired = 0;
    for (int i = 0; i < kItems; ++i) {
        // A mix of due-every-frame and waiting timers, as a busy battle has.
        app.performWithDelay(
            app.lifetime(), i % 2 ? 1 : 100000, [&fired](const plat::TimerEvent&) { ++fired; }, 0);
    }
    runFrames(state, [&] { app.advanceFrames(1); });
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(TimersOneFrame)->Unit(benchmark::kMicrosecond);

void TweensOneFrame(benchmark::State& state) {
    plat::App app(std::make_unique<plat::VirtualClock>());
    std::vector<std::shared_ptr<plat::Group>> nodes;
    for (int i = 0; i < kItems; ++i) {
        nodes.push_back(std::make_shared<plat::Group>());
        plat::TweenParams p;
        p.time = 1e9;
        p.iterations = 0;
        p.easing = plat::Easing::OutQuad;
        p.values = {{plat::TweenProperty::X, 500}, {plat::TweenProperty::Alpha, 0}};
        app.tweens().to(app.lifetime(), nodes.back(), p);
    }
    runFrames(state, [&] { app.advanceFrames(1); });
}
BENCHMARK(TweensOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
