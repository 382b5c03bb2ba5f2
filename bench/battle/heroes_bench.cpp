// One hero in battle with a full effect pool and a hyper show running: the
// cost of a frame as a share of the 16.7 ms budget, and the heap allocations
// of a frame once the show is under way.
#include <benchmark/benchmark.h>

#include <chrono>

#include "actors/base/condition_placements.h"
#include "actors/heroes/heroregistry.h"
#include "actors/heroes/zuzur.h"
#include "bench/alloc/allocation_counter.h"
#include "bench/battle/battle_runtime.h"
#include "bench/core/bench_context.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/positionupdater.h"
#include "platform/runtime/runtime.h"

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60;

class NoData : public ov::HeroData {
public:
    plat::Json finalData(int) override { return {{"hp", 1000}, {"mp", 200}, {"normalAttackMinDmg", 100}}; }
    plat::Json equips(int) override { return plat::Json::object(); }
    plat::Json tableRows(const std::string&) override { return plat::Json::array(); }
    int language() override { return 2; }
};

struct Battle {
    Battle() {
        layers.initialize();
        setup.runtime.stage().insert(layers.display_obj());
        hero = ov::heroClassTable(ov::Zuzur::kCharNo, actors, heroes);
        hero->initialize(&layers, nullptr);
        hero->setInit(std::nullopt);
        hero->run();
    }
    ~Battle() {
        hero->removeAll();
        layers.removeAll();
    }
    // Every pooled sprite in use with a looping sequence, and a level-2 moon show.
    void fillPoolAndShow() {
        hero->setAttack("atk1");
        for (int i = 0; i < ov::attackEffect::kPoolSize; ++i)
            hero->nodes().attackEffectPool->showAttackEffect("target");
        hero->setState(ov::HeroState::run);
        hero->hudFeed().presetHyperPoint(60);
        hero->hyper();
    }

    bench::BattleRuntime setup;
    plat::TestRuntime& runtime = setup.runtime;
    ov::layerSetter layers;
    NoData data;
    ov::conditionPlacements placements;
    bench::BenchContext game{runtime};
    ov::ActorServices actors{game.context, runtime.app(), runtime.random(), placements, runtime.physics()};
    ov::HeroServices heroes{runtime, data, nullptr};
    std::shared_ptr<ov::PlayerCharacter> hero;
};

void HeroWithFullPoolDuringAHyperShow(benchmark::State& state) {
    Battle battle;
    double ns = 0;
    std::uint64_t allocations = 0, frames = 0;
    int frameOfShow = 0;
    for (auto _ : state) {
        if (frameOfShow == 0) battle.fillPoolAndShow();
        // Frames 10 to 200 of each 3.7 s show: the show's steps fire, the pool plays.
        const bool counted = frameOfShow >= 10 && frameOfShow < 200;
        bench::CountAllocations count;
        const auto begin = std::chrono::steady_clock::now();
        battle.runtime.app().advanceFrames(1);
        const double took = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
        ns += took;
        if (counted) {
            allocations += count.tally().ours;
            ++frames;
        }
        frameOfShow = (frameOfShow + 1) % 240;
    }
    const double perFrame = ns / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = perFrame / 1000;
    state.counters["frame_budget_ratio"] = perFrame / kFrameBudgetNs;
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(HeroWithFullPoolDuringAHyperShow)->Iterations(2400);

}  // namespace
