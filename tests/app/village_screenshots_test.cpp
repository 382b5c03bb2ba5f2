// The village as the executable draws it headless on placeholder art, entered
// directly with the sample player: after the walk-in the sign, the postman,
// the mail balloon over him and the menu stand where the village puts them.

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/app/screenshot_support.h"

namespace {

using ov::test::Shot;

using VillageScreenshotTest = ov::test::ScreenshotTest;

TEST_F(VillageScreenshotTest, AfterTheWalkIn) {
    Shot shot;
    shoot(shot, "scene.villagescene.villagescene", 200);
    // The equipment-shop sign (street x 914, drawn twice its size, below the
    // currency bar) and the postman (x 380; the hero stands in front of his feet).
    EXPECT_GT(shot.count("rzsign_01a", 830, 60, 960, 100), 2500);
    double postman = 0;
    EXPECT_GT(shot.count("npc_postman", 300, 230, 460, 300, &postman), 2500);
    EXPECT_NEAR(postman, 380, 10);
    // The mail balloon over him: its middle piece behind the count.
    double balloon = 0;
    EXPECT_GT(shot.count("img_speech_4", 280, 100, 480, 200, &balloon), 800);
    EXPECT_NEAR(balloon, 380, 15);
    EXPECT_GT(shot.count("img_speech_7", 280, 100, 480, 230), 200) << "the tail";
    // The menu has slid in: the bottom row and the arrows, the left column.
    EXPECT_GT(shot.count("btn_battle_out", 700, 530, 800, 630), 5000);
    EXPECT_GT(shot.count("btn_house_out", 590, 530, 690, 630), 5000);
    EXPECT_GT(shot.count("btn_viligearrow_out", 0, 500, 960, 640), 2 * 8000);
    EXPECT_GT(shot.count("icon_30pack_out", 0, 100, 120, 200), 5000);
}

// The sample hero (level 12) comes with its level rows: the character bar shows its numbers, not zeros.
TEST_F(VillageScreenshotTest, TheSampleHerosBarShowsItsLevelAndFullHpAndMp) {
    const std::string script = folder->path() + "/sample-bar.play";
    std::ofstream(script) << "wait text 340/340 300\nwait text 86/86 10\nwait text 12 10\n";
    const std::string command = std::string("'") + OV_GAME_BINARY +
                                "' --headless --scene scene.villagescene.villagescene --settings '" + folder->path() +
                                "/settings.json' --play '" + script + "' > '" + script + ".out' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
