// The title, the staff roll and the options window as the executable draws
// them headless on placeholder art, found by their placeholder colours.

#include "tests/app/screenshot_support.h"

namespace ov::test {
namespace {

using TitleScreenshotsTest = ScreenshotTest;

TEST_F(TitleScreenshotsTest, TheTitleWithItsGearsLogoAndTheThreeButtonsAtRest) {
    Shot shot;
    shoot(shot, "scene.titlescene.titlescene", 150);
    EXPECT_GT(shot.count("img_clockwork01", 0, 0, 700, 200), 5000);
    EXPECT_GT(shot.count("img_clockwork02", 0, 0, 760, 200), 3000);
    EXPECT_GT(shot.count("img_clockwork05", 90, 90, 170, 170), 2000) << "a gear that stands still";
    EXPECT_GT(shot.count("img_logo", 150, 120, 510, 280), 30000);
    // Where a button should rest: x and y are the mean position of its matching pixels, and pixels
    // is the count it must exceed.
    struct Rest {
        const char* frame;
        double x, y;
        int pixels;
    };
    // The points for the parameter 0.982 of each curve.
    const Rest rests[] = {{"btn_title_start_out", 866.7, 170.9, 9000},
                          {"btn_title_opt_out", 901.7, 322.9, 4000},
                          {"btn_title_orv_out", 867.2, 468.1, 6000}};
    // All three buttons are sought in one wide box, so a misplaced one is still found and fails on
    // its position rather than on its count. The mean may be off by 12 points across but only 3
    // down.
    for (const Rest& rest : rests) {
        double x = 0, y = 0;
        EXPECT_GT(shot.count(rest.frame, 700, 100, 960, 540, &x, &y), rest.pixels) << rest.frame;
        EXPECT_NEAR(x, rest.x, 12) << rest.frame;
        EXPECT_NEAR(y, rest.y, 3) << rest.frame;
    }
    EXPECT_EQ(shot.count("btn_diary_out", 0, 0, 960, 640), 0);
    // The graveyard's front strip scrolls under it all.
    int front = 0;
    // Which of the three pieces is in view depends on the scroll, so only their sum is checked.
    for (const char* frame : {"deadtree01_01", "deadtree01_02", "deadtree01_03"})
        front += shot.count(frame, 0, 480, 960, 640);
    EXPECT_GT(front, 60000);
}

TEST_F(TitleScreenshotsTest, TheStaffRollStripCarriesTheCreditsPast) {
    Shot shot;
    shoot(shot, "scene.creditscene", 120);
    // The strip's pieces pass by in turn, so their pixels are added up instead of asking for one
    // piece at a given frame.
    const int strip = shot.count("staffroll_01", 0, 0, 960, 640) + shot.count("staffroll_02", 0, 0, 960, 640) +
                      shot.count("staffroll_03", 0, 0, 960, 640);
    EXPECT_GT(strip, 150000);
    double x = 0;
    // The first credit picture starts at 1178 and moves 5 points a frame.
    EXPECT_GT(shot.count("obj_staffroll_orv0", 0, 0, 960, 640, &x), 3000);
    // After 120 frames the picture should be at 1178 - 600 = 578; the tolerance of 60 equals 12
    // frames of movement.
    EXPECT_NEAR(x, 1178 - 5 * 120, 60);
}

TEST_F(TitleScreenshotsTest, TheOptionsWindowShowsEachSwitchInItsState) {
    Shot shot;
    shoot(shot, "dev.options", 10);
    EXPECT_GT(shot.count("bg_options", 0, 0, 960, 640), 100000);
    EXPECT_GT(shot.count("btn_sound_on_out", 100, 190, 410, 270), 12000);
    EXPECT_GT(shot.count("btn_bgm_off_out", 100, 280, 410, 360), 12000) << "switched off in the dev scene";
    // The on picture must be absent everywhere, or both states could be drawn over each other and
    // the count above would still pass.
    EXPECT_EQ(shot.count("btn_bgm_on_out", 0, 0, 960, 640), 0);
    EXPECT_GT(shot.count("btn_battle_off_out", 100, 370, 410, 450), 12000);
    // The rows share one button picture, so their pixels add up: more than 16000 asks for about
    // four rows of 4000.
    EXPECT_GT(shot.count("btn_on_out", 491, 180, 839, 476), 4 * 4000) << "the notification rows in view";
    EXPECT_GT(shot.count("text_push1_fate", 491, 180, 839, 260), 4000);
    for (const char* button :
         {"btn_reset_out", "btn_help_out", "btn_servicecenter_out", "btn_policy_out", "btn_accountinfo_out"})
        EXPECT_GT(shot.count(button, 0, 500, 960, 580), 4000) << button;
    // No pixel of this button may show anywhere in the window.
    EXPECT_EQ(shot.count("btn_fblink_out", 0, 0, 960, 640), 0);
}

}  // namespace
}  // namespace ov::test
