// "dev.heroes" rendered headless on placeholder art: at frame 240 each of
// the four figures and Zuzur's cut-in show in their frames' colours.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "actors/dev/devheroesscene.h"
#include "core/globals.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/runtime/runtime.h"
#include "tests/core/fake_gateway.h"
#include "tests/core/test_context.h"
#include "tools/placeholder/passes.h"
#include "tools/placeholder/placeholder_color.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

// The width is also the row length used to find a pixel in the buffer.
constexpr int kWidth = 960, kHeight = 640;

// The buffer holds four bytes a pixel, row after row. The box excludes its right and lower edges
// and is cut to the picture, so a box reaching past the border reads nothing outside it.
struct Frame {
    std::vector<std::uint8_t> rgba;
    // Pixels in a box within 3 of the colour.
    int count(int x0, int y0, int x1, int y1, placeholder::Rgba colour) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) {
                // For x = 10 and y = 2 the offset is (2 * 960 + 10) * 4 = 7720.
                const auto* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                // The comparison adds 1 or 0. Alpha is not compared.
                n += std::abs(p[0] - colour.r) <= 3 && std::abs(p[1] - colour.g) <= 3 && std::abs(p[2] - colour.b) <= 3;
            }
        }
        return n;
    }
};

Frame renderFrame240() {
    const std::filesystem::path root = std::getenv("OV_SOURCE_DIR");
    plat::TestRuntime runtime(plat::Settings::load((root / "assets/settings.json").string()));
    placeholder::Job job;
    job.assetsDir = root / "assets";
    job.dataDir = root / "tools/placeholder/data";
    job.outDir = runtime.device().documentsDirectory();
    std::ostringstream quiet;
    job.log = &quiet;
    // The art has to be written before the scene is entered.
    placeholder::runPasses(job, {"atlas", "masks", "skeletons"});
    testing::FakeGateway gateway(runtime);
    GameContext context = testing::freshContext(runtime, gateway);
    plat::PhysicsWorld physics(runtime.app());
    runtime.setPhysics(&physics);
    plat::Window window("dev.heroes test", kWidth, kHeight);
    plat::Renderer renderer(kWidth, kHeight);
    runtime.app().addFrameHook(plat::FramePhase::Render, [&] { renderer.render(runtime.stage()); });
    runtime.scenes().registerScene(DevHeroesScene::kName, [&] { return std::make_unique<DevHeroesScene>(context); });
    runtime.scenes().gotoScene(DevHeroesScene::kName);
    runtime.app().advanceFrames(240);
    // The pixels are read while the scene still exists.
    Frame frame{renderer.readPixels()};
    runtime.scenes().removeScene(DevHeroesScene::kName);
    // The runtime holds a pointer to a local object, so it is cleared before the function returns,
    // and only after the scene is gone.
    runtime.setPhysics(nullptr);
    resetGlobals();
    return frame;
}

TEST(DevHeroes, FrameShowsTheFourFiguresAndTheCutIn) {
    const Frame frame = renderFrame240();
    // The order must match the indices of figureX, because the position and the colour are paired
    // by the same index.
    const char* keys[] = {"zuzur", "elfarcher", "berserker", "coil"};
    for (int i = 0; i < 4; ++i) {
        const int x = static_cast<int>(DevHeroesScene::figureX(i));
        const auto legs = placeholder::placeholderColor(std::string(keys[i]) + "_legs");
        // The box is 240 wide and 220 high around the figure's lower part; 300 pixels are enough
        // to prove that the legs are drawn.
        EXPECT_GT(frame.count(x - 120, 420, x + 120, 640, legs), 300) << keys[i];
    }
    // The cut-in's opening background fills the masked band on the right.
    const auto background = placeholder::placeholderColor("bg_rejet_cutin");
    // The box has 200 * 100 = 20000 pixels, so more than half must show the background.
    EXPECT_GT(frame.count(700, 250, 900, 350, background), 10000);
    // Outside the band, at the top left, the mask shows nothing of it.
    EXPECT_EQ(frame.count(0, 0, 200, 100, background), 0);
}

}  // namespace
}  // namespace ov
