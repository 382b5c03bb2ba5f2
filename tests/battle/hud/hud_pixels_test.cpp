// The battle HUD rendered headless on painted placeholder art: each part
// shows its frames' colours where it stands.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "tests/battle/hud/hud_fixture.h"
#include "tests/battle/support/placeholder_pixels.h"

namespace ov::testing {
namespace {

// The window, the renderer and the pixel lookup share this size, so the boxes in the tests are in
// screen pixels.
constexpr int kWidth = 960, kHeight = 640;

class HudPixels : public HudTest {
protected:
    // Paints the atlas into the runtime's documents directory before a test starts its battle, so
    // that the sheet finds its art. The render hook then draws the stage on each frame the app
    // advances, which is what lets count() see anything.
    HudPixels() {
        placeholder::Job job;
        job.assetsDir = sourceFile("assets");
        job.dataDir = sourceFile("tools/placeholder/data");
        job.outDir = runtime.device().documentsDirectory();
        job.log = &quiet_;
        placeholder::runPasses(job, {"atlas"});
        runtime.app().addFrameHook(plat::FramePhase::Render, [this] { renderer_.render(runtime.stage()); });
    }

    // Pixels of the frame's colour in the box x0..x1, y0..y1 of the frame drawn last.
    int count(const std::string& frame, int x0, int y0, int x1, int y1) {
        // Reads back what was drawn last, so a test must advance a frame after a change before it
        // counts.
        return countFrameColour(renderer_.readPixels(), kWidth, kHeight, frame, x0, y0, x1, y1);
    }

private:
    std::ostringstream quiet_;
    // Declared before the renderer, so it is created first and destroyed after it.
    plat::Window window_{"hud test", kWidth, kHeight};
    plat::Renderer renderer_{kWidth, kHeight};
};

TEST_F(HudPixels, EveryPartShowsAtItsPlace) {
    hudGateway->count = 59;
    startWithHud();
    // The button bar appears 1500 ms after the run, so counting sooner would miss the attack and
    // jump buttons.
    ms(1600);
    enemyInfo toffee;
    toffee.hp = 80;
    toffee.maxHp = 100;
    toffee.faceFileName = "face_50001";
    toffee.name = "Toffee";
    toffee.element = 5;
    manager->showEnemyUi(toffee);
    frames(2);
    // The box holds 60 x 60 = 3600 pixels. Asking for more than 2000 leaves room for other colours
    // and edges inside it, and the limits below work the same way.
    EXPECT_GT(count("attack_out", 860, 496, 920, 556), 2000) << "the attack button";
    EXPECT_GT(count("jump_out", 35, 501, 95, 561), 2000) << "the jump button";
    EXPECT_GT(count("hyper_disable", 200, 540, 244, 590), 1000) << "the hyper base under its empty fill";
    EXPECT_GT(count("bg_topgauge", 265, 64, 300, 75), 200) << "the status panel";
    EXPECT_GT(count("bg_mob", 755, 72, 880, 90), 300) << "the enemy panel";
    EXPECT_GT(count("enemyface/face_50001", 895, 97, 935, 137), 800) << "the enemy's face";
    EXPECT_GT(count("icon_property_fire", 908, 71, 924, 87), 150) << "its element";
    EXPECT_GT(count("pause_out", 904, 14, 944, 54), 800) << "the pause toggle";
    EXPECT_GT(count("btn_continuous_end_out", 390, 380, 570, 418), 3000) << "the banner's stop button";

    // The back key pauses the battle and brings up the overlay whose buttons are counted next.
    manager->onBackKey();
    frames(2);
    EXPECT_GT(count("btn_continue_out", 370, 204, 590, 264), 8000) << "the overlay's continue button";
    EXPECT_GT(count("btn_stopplay_out", 370, 377, 590, 437), 8000) << "its give-up button";
}

TEST_F(HudPixels, TheDefeatPopupShowsItsButtons) {
    startWithHud();
    manager->gameOver();
    // Gives the popup time to come up before its buttons are counted.
    ms(2100);
    // 3000 of the box's 120 x 40 = 4800 pixels must have the button's colour.
    EXPECT_GT(count("btn_ok_out", 773, 558, 893, 598), 3000);
    EXPECT_GT(count("btn_invengo_out", 284, 491, 444, 531), 3000);
    EXPECT_GT(count("btn_skillgo_out", 284, 572, 444, 612), 3000);
}

}  // namespace
}  // namespace ov::testing
