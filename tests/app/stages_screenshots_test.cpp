// The stage select as the executable draws it headless over the sample
// stages: the world map, and the adventure list open on an act of seven
// (three graded stages, one open, one locked on the first page).

#include "tests/app/screenshot_support.h"

namespace ov::test {
namespace {

using StagesScreenshotsTest = ScreenshotTest;

// Slot i's centre and its grade corner.
int slotX(int i) { return 160 + (i - 1) * 160; }

TEST_F(StagesScreenshotsTest, TheWorldMapShowsItsAreas) {
    Shot shot;
    shoot(shot, "scene.mapselectscene.mapselectscene", 40);
    EXPECT_GT(shot.count("bg_worldmap", 0, 0, 960, 640), 20000);
    EXPECT_GT(shot.count("btn_area_adventure_out", 140, 255, 360, 405), 20000);
    EXPECT_GT(shot.count("btn_area_weekly_out", 420, 160, 620, 300), 15000);
    EXPECT_GT(shot.count("btn_area_dungeon_out", 630, 330, 830, 470), 15000);
    EXPECT_GT(shot.count("btn_area_advent_out", 370, 400, 570, 540), 15000);
    EXPECT_EQ(shot.count("img_area_advent_closed", 0, 0, 960, 640), 0);
    EXPECT_GT(shot.count("img_seal", 0, 0, 960, 640), 2 * 4000);
    EXPECT_GT(shot.count("icon_fate", 300, 0, 960, 60), 600);
}

TEST_F(StagesScreenshotsTest, TheAdventureListShowsSlotsGradesAndTheLock) {
    Shot shot;
    shoot(shot, "dev.stages", 40);
    for (int i = 1; i <= 4; ++i)
        EXPECT_GT(shot.count("cave_preview", slotX(i) - 75, 195, slotX(i) + 75, 305), 6000) << i;
    const char* grades[] = {"icon_d_grade", "icon_c_grade", "icon_a_grade"};
    for (int i = 1; i <= 3; ++i) EXPECT_GT(shot.count(grades[i - 1], slotX(i) + 30, 195, slotX(i) + 70, 235), 700) << i;
    EXPECT_EQ(shot.count("icon_lock", slotX(1) - 80, 180, slotX(4) + 80, 320), 0);
    EXPECT_GT(shot.count("icon_lock", slotX(5) + 30, 195, slotX(5) + 70, 235), 700);
    // The selection frame rims the fourth slot.
    EXPECT_GT(shot.count("img_stage_select", slotX(4) - 85, 185, slotX(4) + 85, 315), 500);
    EXPECT_EQ(shot.count("img_stage_select", 0, 180, slotX(3) + 75, 320), 0);
    EXPECT_GT(shot.count("btn_start_out", 760, 550, 940, 630), 5000);
    EXPECT_GT(shot.count("bg_map_tap2_out", 200, 110, 340, 170), 3000);
}

}  // namespace
}  // namespace ov::test
