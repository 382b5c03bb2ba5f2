// The hideout as the executable draws it headless on placeholder art, entered
// directly with the sample player (20001 current, 20003 owned, 20002 and
// 20004 not owned): the room, the four slots, the grey figures in place, and
// the info window open on a hero not owned and on an owned one.

#include "tests/app/screenshot_support.h"

#include <cstdlib>

namespace {

using ov::test::Shot;

using HideoutScreenshotTest = ov::test::ScreenshotTest;

// Grey pixels (red, green and blue within 3, neither black nor white) in the box.
int greyPixels(const Shot& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(shot.surface->pixels) + y * shot.surface->pitch + x * 4;
            const bool even = std::abs(p[0] - p[1]) <= 3 && std::abs(p[1] - p[2]) <= 3;
            if (even && p[0] > 30 && p[0] < 225) ++n;
        }
    }
    return n;
}

TEST_F(HideoutScreenshotTest, TheRoomWithItsFourSlots) {
    Shot shot;
    shoot(shot, "scene.azitscene.azitscene", 60);
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_GT(shot.count("agit_12", 0, 0, 960, 640), 60000) << "the room";
    EXPECT_GT(shot.count("bg_azitlv", 40, 20, 260, 70), 3000) << "the level panel";
    // The current hero's mark and the three select buttons below the feet.
    double mark = 0;
    EXPECT_GT(shot.count("bg_select", 300, 330, 500, 390, &mark), 2000);
    EXPECT_NEAR(mark, 396, 10);
    // 20004's button stands partly behind the figure of 20002, built after it.
    const int feet[][2] = {{130, 492}, {638, 350}, {779, 508}};
    for (const auto& f : feet) {
        EXPECT_GT(shot.count("btn_select_out", f[0] - 60, f[1] - 25, f[0] + 60, f[1] + 25), 1000) << f[0];
    }
    // The heroes not owned (20002 and 20004) stand grey at their points; 20001 in colour.
    EXPECT_GT(greyPixels(shot, 729, 296, 829, 476), 1500) << "20002";
    EXPECT_GT(greyPixels(shot, 588, 138, 688, 318), 1500) << "20004";
    EXPECT_LT(greyPixels(shot, 346, 156, 446, 336), 300) << "20001 is in colour";
    EXPECT_GT(shot.count("btn_diary_out", 20, 530, 120, 630), 5000) << "the diary is open at level 6";
}

TEST_F(HideoutScreenshotTest, TheInfoWindowOnAHeroNotOwned) {
    Shot shot;
    shoot(shot, "dev.azitinfo", 30);
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_GT(shot.count("bg_restriction_title", 540, 84, 840, 132), 8000);
    EXPECT_GT(shot.count("mapselect_lock_special", 268, 245, 364, 355), 6000) << "the lock over the portrait";
    EXPECT_GT(shot.count("btn_restriction_out", 605, 537, 775, 595), 3000);
    EXPECT_GT(shot.count("icon_dia", 710, 551, 750, 581), 400);
    EXPECT_GT(greyPixels(shot, 216, 196, 416, 396), 1500) << "the grey portrait";
    EXPECT_EQ(shot.count("bg_charainfo_title", 540, 84, 840, 132), 0);
}

TEST_F(HideoutScreenshotTest, TheInfoWindowOnAnOwnedHero) {
    Shot shot;
    shoot(shot, "dev.azitinfo.owned", 30);
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_GT(shot.count("bg_charainfo_title", 540, 84, 840, 132), 8000);
    EXPECT_GT(shot.count("btn_ok_out", 605, 537, 775, 595), 3000);
    EXPECT_EQ(shot.count("mapselect_lock_special", 268, 245, 364, 355), 0);
    EXPECT_LT(greyPixels(shot, 216, 196, 416, 396), 300) << "the portrait in colour";
}

}  // namespace
