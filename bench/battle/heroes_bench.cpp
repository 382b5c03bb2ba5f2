// One hero in battle with a full effect pool and a hyper show running: the
// cost of a frame as a share of the 16.7 ms budget, and the heap allocations
// of a frame once the show is under way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "actors/base/condition_placements.h"
#include "actors/heroes/heroregistry.h"
#include "actors/heroes/zuzur.h"
#include "bench/battle/counting_allocator.h"
#include "core/globals.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/positionupdater.h"
#include "platform/physics/physics_world.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/json_file.h"
#include "tools/placeholder/passes.h"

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
    Battle() : runtime(plat::Settings::load(source() + "/assets/settings.json")), world(runtime.app()) {
        runtime.setPhysics(&world);
        ov::resetGlobals();
        ov::globals().resourceDirectory = runtime.device().documentsDirectory();
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(runtime.device().resourceDirectory() + "/imageAtlases")) {
            auto descriptor = plat::readJsonFile(entry.path().string());
            if (!descriptor || !descriptor->contains("image")) continue;
            const std::string png = ov::globals().resourceDirectory + "/" + (*descriptor)["image"].get<std::string>();
            fs::create_directories(fs::path(png).parent_path());
            plat::writePng(png, {255, 255, 255, 255}, 1, 1);
        }
        ov::placeholder::Job job;
        job.assetsDir = source() + "/assets";
        job.dataDir = source() + "/tools/placeholder/data";
        job.outDir = runtime.device().documentsDirectory();
        job.log = &quiet;
        ov::placeholder::runPasses(job, {"skeletons", "masks"});
        layers.initialize();
        runtime.stage().insert(layers.display_obj());
        hero = ov::heroClassTable(ov::Zuzur::kCharNo, actors, heroes);
        hero->initialize(&layers, nullptr);
        hero->setInit(std::nullopt);
        hero->run();
    }
    ~Battle() {
        hero->removeAll();
        layers.removeAll();
        runtime.setPhysics(nullptr);
        ov::resetGlobals();
    }
    static std::string source() {
        const char* root = std::getenv("OV_SOURCE_DIR");
        return root ? root : ".";
    }
    // Every pooled sprite in use with a looping sequence, and a level-2 moon show.
    void fillPoolAndShow() {
        hero->setAttack("atk1");
        for (int i = 0; i < ov::attackEffect::kPoolSize; ++i) hero->attackEffectPool->showAttackEffect("target");
        hero->state = "run";
        hero->hyperPoint = 60;
        hero->hyper();
    }

    std::ostringstream quiet;
    plat::TestRuntime runtime;
    plat::PhysicsWorld world;
    ov::layerSetter layers;
    NoData data;
    ov::conditionPlacements placements;
    ov::ActorServices actors{runtime.app(), runtime.random(), placements};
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
        const std::uint64_t allocatedBefore = ov::bench::allocations();
        const auto begin = std::chrono::steady_clock::now();
        battle.runtime.app().advanceFrames(1);
        const double took = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
        ns += took;
        if (counted) {
            allocations += ov::bench::allocations() - allocatedBefore;
            ++frames;
        }
        frameOfShow = (frameOfShow + 1) % 240;
    }
    const double perFrame = ns / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = perFrame / 1000;
    state.counters["frame_budget_ratio"] = perFrame / kFrameBudgetNs;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(HeroWithFullPoolDuringAHyperShow)->Iterations(2400);

}  // namespace
