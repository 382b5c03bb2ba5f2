// "dev.older" rendered headless on painted placeholder art: the older input
// bar's attack button, the top bar's pause button, the toffee pet and the
// hero figure beside it each show their own colour.
#include <gtest/gtest.h>

#include <sstream>

#include "battle/dev/devolderscene.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "tests/core/ui_fixture.h"
#include "tools/placeholder/passes.h"
#include "tools/placeholder/placeholder_color.h"

namespace ov {
namespace {

constexpr int kWidth = 960, kHeight = 640;

struct Rgb {
    int r, g, b;
};

class DevOlderPixels : public testing::UiTest {
protected:
    DevOlderPixels() {
        runtime.setPhysics(&world);
        placeholder::Job job;
        job.assetsDir = OV_ASSETS_DIR;
        job.dataDir = OV_PLACEHOLDER_DATA_DIR;
        job.outDir = runtime.device().documentsDirectory();
        std::ostringstream log;
        job.log = &log;
        placeholder::runPasses(job, {"atlas", "masks", "pictures", "fonts", "skeletons"});
    }
    ~DevOlderPixels() override {
        runtime.scenes().removeScene(DevOlderScene::kName);
        runtime.setPhysics(nullptr);
    }
    Rgb at(double x, double y) const {
        const auto* p = &pixels[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // At a point a quarter of the way in from the node's left edge, half way down.
    void expectFrameColour(const plat::DisplayObject& node, const std::string& frame) const {
        const auto box = node.contentBounds();
        const Rgb c = at(box.xMin + (box.xMax - box.xMin) / 4, (box.yMin + box.yMax) / 2);
        const auto expected = placeholder::placeholderColor(frame);
        EXPECT_NEAR(c.r, expected.r, 3) << frame;  // the frame's plain colour
        EXPECT_NEAR(c.g, expected.g, 3) << frame;
        EXPECT_NEAR(c.b, expected.b, 3) << frame;
    }
    plat::PhysicsWorld world{runtime.app()};
    std::vector<std::uint8_t> pixels;
};

TEST_F(DevOlderPixels, TheBarsAndAPetBesideTheHero) {
    plat::Window window("dev.older test", kWidth, kHeight);
    plat::Renderer renderer(kWidth, kHeight);
    runtime.app().addFrameHook(plat::FramePhase::Render, [&] { renderer.render(runtime.stage()); });
    DevOlderScene* scene = nullptr;
    runtime.scenes().registerScene(DevOlderScene::kName, [&] {
        auto made = std::make_unique<DevOlderScene>(context);
        scene = made.get();
        return made;
    });
    runtime.scenes().gotoScene(DevOlderScene::kName);
    runtime.app().advanceFrames(120);
    pixels = renderer.readPixels();
    ASSERT_NE(scene, nullptr);

    expectFrameColour(*scene->inputBar().attackButton(), "attack_out");
    expectFrameColour(*scene->topBar().pauseButton(), "pause_out");
    // The pet's shots leave from its centre to the right; its left half shows its own frame.
    const plat::Sprite& pet = *scene->pet().display_image();
    expectFrameColour(pet, "toffee_" + std::to_string(pet.sheetFrame()));
    // The hero stands just right of the pet, drawn over the black stage.
    const auto petBox = pet.contentBounds();
    const plat::Point hero = scene->hero().figure().getPos();
    EXPECT_GT(hero.x, petBox.xMax);
    EXPECT_LT(hero.x - petBox.xMax, 300);
    const Rgb c = at(hero.x, hero.y);
    EXPECT_GT(c.r + c.g + c.b, 60) << "the hero figure is drawn at " << hero.x << "," << hero.y;
}

}  // namespace
}  // namespace ov
