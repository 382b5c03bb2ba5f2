// One physics step of a busy battle: 200 moving sensor bodies crossing one
// another over the 960x640 stage, with a contact listener; reported as a
// share of the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "platform/app/app.h"
#include "platform/physics/physics_world.h"

namespace {

constexpr int kBodies = 200;
constexpr double kFrameBudgetNs = 1e9 / 60;

void StepWith200MovingSensors(benchmark::State& state) {
    plat::App app(std::make_unique<plat::VirtualClock>());
    plat::PhysicsWorld world(app);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0, 960), y(0, 640), speed(-900, 900);
    std::vector<std::shared_ptr<plat::DisplayObject>> nodes;
    for (int i = 0; i < kBodies; ++i) {
        auto node = std::make_shared<plat::DisplayObject>();
        node->setPosition(x(rng), y(rng));
        plat::BodyDef def;
        if (i % 2) {
            def.boxWidth = 40, def.boxHeight = 60;
        } else {
            def.polygon = {-20, -74, 90, -74, 90, 120, -20, 120};
            def.scale = 0.4;
        }
        world.addBody(node, def);
        node->bodyLink()->setLinearVelocity(speed(rng), speed(rng) / 4);
        nodes.push_back(node);
    }
    long contacts = 0;
    world.addContactListener([&](const plat::ContactEvent&) { ++contacts; });

    double ns = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        world.step();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
        // Keep everyone on the stage (outside the timing), as the game recycles movers.
        for (auto& node : nodes) {
            if (node->x() < 0 || node->x() > 960 || node->y() < 0 || node->y() > 640) {
                node->setPosition(std::fmod(node->x() + 960, 960), std::fmod(node->y() + 640, 640));
            }
        }
    }
    const double perStep = ns / static_cast<double>(state.iterations());
    state.counters["us_per_step"] = perStep / 1000;
    state.counters["frame_budget_ratio"] = perStep / kFrameBudgetNs;
    state.counters["contacts_per_step"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(StepWith200MovingSensors)->Unit(benchmark::kMicrosecond);

}  // namespace
