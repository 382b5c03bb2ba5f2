// One frame of content as busy as a battle: about 300 animated sprites of
// 50 to 200 points, two skeleton heroes, text and a particle emitter,
// updated and rendered headless. Reported as a share of the 16.7 ms budget,
// with the draw calls and our allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "bench/alloc/allocation_counter.h"
#include "bench/core/bench_context.h"
#include "bench/core/headless_stage.h"
#include "core/scenery/spineloader.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/pex_file.h"
#include "platform/render/png.h"

namespace {

// One second in nanoseconds over 60 frames, about 16,666,667 ns; the measured times are divided by
// this in the same unit.
constexpr double kFrameBudgetNs = 1e9 / 60;
constexpr int kSprites = 300;

const char* kEmbers = R"(<particleEmitterConfig>
  <texture name="ember.png"/>
  <maxParticles value="120"/>
  <particleLifeSpan value="1.5"/>
  <angle value="90"/>
  <angleVariance value="30"/>
  <speed value="140"/>
  <speedVariance value="40"/>
  <gravity x="0" y="-120"/>
  <startParticleSize value="24"/>
  <finishParticleSize value="6"/>
  <startColor red="1" green="0.8" blue="0.3" alpha="1"/>
  <finishColor red="1" green="0.2" blue="0" alpha="0"/>
  <duration value="-1"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="1"/>
</particleEmitterConfig>)";

// The order of the members matters. The game context is built over the stage's runtime, so the
// stage stands first; members are destroyed in reverse, so the heroes and the content go while the
// context and the runtime still exist.
struct BusyScene {
    bench::HeadlessStage stage;
    bench::BenchContext game{stage.runtime};
    std::shared_ptr<plat::Group> content = plat::make<plat::Group>();
    std::vector<std::shared_ptr<ov::SpineLoader>> heroes;

    BusyScene() {
        // Comes before the heroes are loaded: it writes the sheets and skeletons and points the
        // game's resource directory at the folder that holds them.
        stage.paintPlaceholderArt();
        const std::string folder = stage.runtime.root();
        stage.runtime.stage().insert(content);
        addSprites(folder);
        for (double x : {300.0, 620.0}) addHero(x);
        addTexts();
        // A 16 x 16 block of opaque white, 1,024 bytes of RGBA, leaving the tint to the emitter's
        // colours. The file name must match the texture named in kEmbers, and the folder is the
        // one passed on to fromParams.
        plat::writePng(folder + "/ember.png", std::vector<std::uint8_t>(16 * 16 * 4, 255), 16, 16);
        auto embers = plat::ParticleEmitter::fromParams(plat::parsePex(kEmbers), folder);
        embers->setPosition(480, 560);
        content->insert(embers);
    }

    // Four 200 x 200 frames; each sprite is drawn at 50 to 200 points.
    void addSprites(const std::string& folder) {
        std::vector<std::uint8_t> pixels(800 * 200 * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // i / 4 is the pixel's number and % 800 its column, so red climbs from 0 at the left
            // edge to 799 / 4 = 199 at the right, which still fits a byte.
            pixels[i] = static_cast<std::uint8_t>(i / 4 % 800 / 4);
            pixels[i + 1] = 160;
            pixels[i + 2] = 90;
            // Every seventh pixel is fully transparent and the others are opaque, so the sprites
            // have holes and what lies behind them shows through.
            pixels[i + 3] = i / 4 % 7 == 0 ? 0 : 255;
        }
        plat::writePng(folder + "/actors.png", pixels, 800, 200);
        std::vector<plat::SheetFrame> frames;
        // The frames lie side by side: the last starts at x = 600 and ends at 800, the sheet's
        // width. A change of the frame size must be made in the pixel buffer and the sheet size
        // too.
        for (int i = 0; i < 4; ++i)
            frames.push_back({"pose" + std::to_string(i), i * 200, 0, 200, 200, 0, 0, 200, 200});
        auto sheet = std::make_shared<plat::ImageSheet>(std::move(frames), 800, 200, folder + "/actors.png");
        plat::SpriteSequence walk;
        walk.name = "walk";
        walk.count = 4;
        walk.time = 400;
        // The seed is fixed, so repeated runs of one build place and scale the sprites alike and
        // their figures can be compared.
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> x(0, 960), y(60, 600), scale(0.25, 1.0);
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = plat::make<plat::Sprite>(sheet, std::vector<plat::SpriteSequence>{walk});
            sprite->setPosition(x(rng), y(rng));
            const double s = scale(rng);
            // Odd sprites are mirrored by a negative x scale and keep their size: s = 0.5 gives
            // -0.5 by 0.5, a flipped sprite of 100 points.
            sprite->setScale(i % 2 ? -s : s, s);
            // Frames count from 1: i = 0 to 3 start on 1 to 4, and i = 4 on 1 again, so neighbours
            // do not begin on the same pose.
            sprite->setFrame(i % 4 + 1);
            sprite->play();
            content->insert(sprite);
        }
    }

    void addHero(double x) {
        ov::SpineOptions options;
        options.jsonFile = "images/dev/dev_hero.json";
        options.imageSheet = "images/dev/devhero.png";
        options.imageSheetLua = "imageAtlases.devhero";
        auto hero = std::make_shared<ov::SpineLoader>(game.context);
        hero->load(1.5, options);
        hero->setPosition(x, 470);
        content->insert(hero->getObj());
        hero->setSequence({"run", true, std::nullopt, std::nullopt});
        hero->play();
        // The group received only the hero's display object; the loader is kept here so that it
        // lives as long as the scene and the destructor can remove it.
        heroes.push_back(hero);
    }

    void addTexts() {
        plat::TextOptions score;
        score.text = "STAGE 3-2   SCORE 0012840   COMBO 37";
        score.fontSize = 24;
        auto line = plat::make<plat::Text>(score);
        line->setPosition(480, 24);
        content->insert(line);
        plat::TextOptions speech;
        // Hangul with a width set, against the Latin line without one above. Neither string is
        // changed later, so the counted frames set no new text.
        speech.text = "해골 병사들이 몰려온다! 앞으로!";
        speech.fontSize = 20;
        speech.width = 320;
        auto balloon = plat::make<plat::Text>(speech);
        balloon->setPosition(300, 360);
        content->insert(balloon);
    }

    // Runs before any member is destroyed, so the runtime and the context are still there. The
    // heroes are removed through their loaders first, then the group leaves the stage with what
    // remains in it.
    ~BusyScene() {
        for (auto& hero : heroes) hero->removeAll();
        content->removeSelf();
    }
};

void BusyFrameRenderedHeadless(benchmark::State& state) {
    BusyScene scene;
    auto& app = scene.stage.runtime.app();
    // One second of frames at 60 a second runs uncounted, to keep first-use work out of the
    // figures.
    app.advanceFrames(60);
    double ns = 0;
    bench::AllocationTally allocations;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        {
            // The inner block ends the allocation count before finish(), while the clock runs on
            // past it: the time includes that wait, the allocations do not. The stage draws from
            // its frame hook, so advanceFrames covers both update and render.
            bench::CountAllocations count;
            app.advanceFrames(1);
            allocations += count.tally();
        }
        scene.stage.renderer->finish();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    }
    const auto frames = static_cast<double>(state.iterations());
    // An average of 8,333,333 ns a frame gives 0.5, half the budget.
    state.counters["frame_budget_ratio"] = ns / frames / kFrameBudgetNs;
    // Draw calls and triangles are those of the last frame alone, whereas time and allocations are
    // averaged over the run.
    state.counters["draw_calls"] = scene.stage.renderer->lastFrame().drawCalls;
    state.counters["triangles"] = scene.stage.renderer->lastFrame().triangles;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations.ours) / frames;
}
BENCHMARK(BusyFrameRenderedHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
