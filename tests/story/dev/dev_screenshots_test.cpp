// dev.cutscene and dev.walk as the executable draws them headless on
// placeholder art: each named frame shows its placeholder colour where the
// cut-scene puts it.

#include <cstdlib>

#include "tests/app/screenshot_support.h"

namespace ov::test {
namespace {

class DevScreenshots : public ScreenshotTest {
protected:
    // The cut-scenes' actors are skeletons: their placeholders too.
    static void SetUpTestSuite() {
        ScreenshotTest::SetUpTestSuite();
        const std::string paint = std::string("'") + OV_PLACEHOLDER_BINARY + "' --out '" + folder->path() +
                                  "/documents' --english --pass skeletons > '" + folder->path() +
                                  "/skeletons.out' 2>&1";
        ASSERT_EQ(std::system(paint.c_str()), 0) << paint;
    }
};

// Five seconds in, the opening stands at its first speech box: the moon,
// Dee with her shadow, and the bubble over the hero.
TEST_F(DevScreenshots, TheOpeningMidScene) {
    Shot shot;
    shoot(shot, "dev.cutscene", 300);
    EXPECT_GT(shot.count("img_story_moon", 720, 50, 840, 170), 3000);
    EXPECT_GT(shot.count("intro_dee_std01", 600, 310, 680, 460), 2000);
    EXPECT_GT(shot.count("shadow", 580, 467, 700, 479), 300);
    EXPECT_GT(shot.count("bg_bubble_5", 150, 150, 450, 250), 500);
    EXPECT_GT(shot.count("pause_out", 900, 10, 950, 60), 500);
}

// The walkable part: the two arrows and the hero on the graveyard.
TEST_F(DevScreenshots, TheWalkablePart) {
    Shot shot;
    shoot(shot, "dev.walk", 60);
    EXPECT_GT(shot.count("btn_viligearrow_out", 30, 520, 120, 610), 3000);
    EXPECT_GT(shot.count("btn_viligearrow_out", 165, 520, 255, 610), 3000);
    EXPECT_GT(shot.count("zev_body", 120, 250, 300, 450), 300);
    EXPECT_GT(shot.count("pause_out", 900, 10, 950, 60), 500);
}

}  // namespace
}  // namespace ov::test
