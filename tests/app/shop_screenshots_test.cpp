// The shop screens as the executable draws them headless on placeholder art:
// dev.shops (the bar, then each shop window) and scene.lvpkgscene. Each
// named frame must show its placeholder colour where the screen puts it.

#include "tests/app/screenshot_support.h"

namespace ov::test {
namespace {

using ShopScreenshotsTest = ScreenshotTest;

// All four icons are sought in the same strip, so the counts prove that they are there and the
// mean x of each gives their order from left to right.
TEST_F(ShopScreenshotsTest, TheBarPacksItsCurrenciesAtTheTopRight) {
    Shot shot;
    shoot(shot, "dev.shops", 40);
    double stone = 0, gold = 0, dia = 0, fate = 0;
    EXPECT_GT(shot.count("icon_stone", 300, 0, 960, 60, &stone), 600);
    EXPECT_GT(shot.count("icon_gold", 300, 0, 960, 60, &gold), 600);
    EXPECT_GT(shot.count("icon_dia", 300, 0, 960, 60, &dia), 600);
    EXPECT_GT(shot.count("icon_fate", 300, 0, 960, 60, &fate), 600);
    // A missing icon would have a mean of -1 and could still pass as the leftmost, so these
    // comparisons mean something only together with the counts above.
    EXPECT_LT(stone, gold);
    EXPECT_LT(gold, dia);
    EXPECT_LT(dia, fate);
    // The count adds up every copy in the box, so more than 1500 points asks for about three
    // buttons of 500 each.
    EXPECT_GT(shot.count("btn_plus_out", 300, 0, 960, 60), 3 * 500);
    EXPECT_GT(shot.count("bg_asset_right", 900, 0, 960, 60), 400);
    EXPECT_GT(shot.count("bg_asset_middle", 0, 0, 960, 60), 1000);
    EXPECT_GT(shot.count("bg_fate_time", 0, 40, 960, 80), 100);
}

// Each block starts the game afresh and lets it run longer, so the frame count alone picks the
// window: 90, 150 and 240 frames land on three different ones.
TEST_F(ShopScreenshotsTest, EachShopWindowInTurn) {
    {
        Shot shot;
        shoot(shot, "dev.shops", 90);
        EXPECT_GT(shot.count("title_dia", 330, 40, 630, 100), 8000);
        EXPECT_GT(shot.count("img_monthly", 120, 120, 480, 400), 4000);
        // The sample event: double-diamond look with the limited icon.
        EXPECT_GT(shot.count("bg_price_event", 480, 120, 840, 400), 1500);
        EXPECT_GT(shot.count("icon_limited_2", 480, 120, 840, 400), 1000);
        EXPECT_GT(shot.count("btn_back_out", 840, 40, 920, 100), 1500);
    }
    {
        Shot shot;
        shoot(shot, "dev.shops", 150);
        EXPECT_GT(shot.count("title_fate", 330, 40, 630, 100), 8000);
        EXPECT_GT(shot.count("img_fate1", 120, 120, 480, 400), 5000);
        // Searching the whole picture for the previous window's title shows that it has gone, not
        // merely been covered in part.
        EXPECT_EQ(shot.count("title_dia", 0, 0, 960, 640), 0);
    }
    {
        Shot shot;
        shoot(shot, "dev.shops", 240);
        EXPECT_GT(shot.count("bg_goldpopup", 0, 0, 960, 640), 50000);
        EXPECT_GT(shot.count("btn_use_out", 300, 260, 480, 340), 3000);
        EXPECT_GT(shot.count("textimg_multiply3", 280, 380, 680, 540), 600);
        EXPECT_GT(shot.count("textimg_multiply10", 280, 380, 680, 540), 600);
    }
}

TEST_F(ShopScreenshotsTest, TheLevelPackageScene) {
    Shot shot;
    shoot(shot, "scene.lvpkgscene", 40);
    EXPECT_GT(shot.count("bg_rovazo", 0, 0, 960, 640), 100000);
    EXPECT_GT(shot.count("img_clerk", 60, 240, 280, 500), 30000);
    EXPECT_GT(shot.count("btn_pkgbuy_out", 90, 435, 310, 505), 3000);
    EXPECT_GT(shot.count("bg_reward_panel", 400, 0, 960, 640), 1000);
    // The same strip and threshold as in the bar test, so the currency bar is expected over this
    // scene too.
    EXPECT_GT(shot.count("icon_fate", 300, 0, 960, 60), 600);
}

}  // namespace
}  // namespace ov::test
