// The consecutive-battle banner: its text and visibility from the run's
// count, the glint, and the stop button with and without a manager.

#include <gtest/gtest.h>

#include "tests/battle/hud/hud_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

// Drives the banner through the fake gateway's count of battles left, out of a fixed 60. Most
// tests set the count before startWithHud, because starting the battle refreshes the banner; a
// later change needs a refresh by hand. stopRun then brings the count to 0, hides the banner and
// leaves auto attack off.
class BannerTest : public HudTest {};

TEST_F(BannerTest, TheTextCountsTheRunAndNoRunHidesIt) {
    struct Case {
        int count;
        const char* text;
        bool shown;
    };
    // The text shows 60 minus the count, so 59 left reads 1/60. At 0 the text is still written as
    // 60/60, although the banner is hidden.
    const Case cases[] = {{59, "(1/60)", true}, {1, "(59/60)", true}, {0, "(60/60)", false}};
    startWithHud();
    for (const Case& c : cases) {
        hudGateway->count = c.count;
        EXPECT_EQ(banner().refresh(), c.shown) << c.count;
        EXPECT_EQ(banner().display_obj()->isVisible(), c.shown) << c.count;
        EXPECT_EQ(banner().countText().text(), c.text);
    }
}

TEST_F(BannerTest, TheGlintGoesToItsFarPointAndBackEvery2400Ms) {
    hudGateway->count = 59;
    startWithHud();
    ASSERT_TRUE(banner().display_obj()->isVisible()) << "run refreshes the banner";
    ms(1200);
    EXPECT_NEAR(banner().glint().x(), cbattle::kGlintFarX, 5);
    ms(1200);
    EXPECT_NEAR(banner().glint().x(), cbattle::kGlintRestX, 5);
}

TEST_F(BannerTest, StopEndsTheRunAndSwitchesAutoAttackOff) {
    globals().autoCombat = true;
    hudGateway->count = 40;
    startWithHud();
    ASSERT_TRUE(bar().isAutoOn());
    banner().stopRun();
    EXPECT_EQ(hudGateway->count, 0);
    EXPECT_FALSE(banner().display_obj()->isVisible());
    EXPECT_FALSE(bar().isAutoOn());
    EXPECT_FALSE(globals().autoCombat);
}

TEST_F(BannerTest, StopLeavesAutoAttackOffWhenThePlayerSwitchedItOff) {
    globals().autoCombat = true;
    hudGateway->count = 40;
    startWithHud();
    // Auto starts on, so this tap turns it off. A stop that merely toggled would switch it on
    // again.
    bar().setAuto();
    ASSERT_FALSE(bar().isAutoOn());
    banner().stopRun();
    EXPECT_FALSE(bar().isAutoOn());
    EXPECT_FALSE(globals().autoCombat);
}

TEST_F(BannerTest, WithoutAManagerStopOnlyEndsTheRun) {
    cbattle standalone(context, *hudGateway);
    // With no manager there is no button bar to reach, yet refresh and stopRun must still work.
    standalone.initialize(nullptr);
    hudGateway->count = 10;
    EXPECT_TRUE(standalone.refresh());
    EXPECT_EQ(standalone.countText().text(), "(50/60)");
    standalone.stopRun();
    EXPECT_EQ(hudGateway->count, 0);
    EXPECT_FALSE(standalone.display_obj()->isVisible());
    standalone.removeAll();
}

}  // namespace
}  // namespace ov::testing
