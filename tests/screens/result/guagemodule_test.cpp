// The experience gauge on the virtual clock: a level-up during the count, the
// highest level, nothing earned, the two kinds of level text, the MAX mark
// kept by a later count, and a count that stops with its screen.

#include <gtest/gtest.h>

#include "screens/result/guagemodule.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// Every test gets a fresh gauge, initialized and put on the stage, and drives it by calling
// refresh with a record and then letting frames pass on the virtual clock.
class GuageModuleTest : public ScreensTest {
protected:
    GuageModuleTest() : gauge(*context, rt.app()) {
        gauge.initialize();
        rt.stage().insert(gauge.display_obj());
    }

    // The table has rows for levels 1, 2, 3 and 70 only, so a count has to start and end on one of
    // these. Level 3 needs 200 where 1 and 2 need 100, so a ratio taken from the wrong row shows:
    // 20 points are 0.1 of level 3 but 0.2 of level 2.
    GaugeRecord record(double beforeLv, double beforeExp, double earned, double maxLevel = 70) {
        GaugeRecord r;
        r.beforeLv = beforeLv;
        r.beforeExp = beforeExp;
        r.earnedExp = earned;
        r.maxExpInfoTable = Json::parse(R"([{"level": 1, "needExp": 100}, {"level": 2, "needExp": 100},
            {"level": 3, "needExp": 200}, {"level": 70, "needExp": 1000}])");
        r.maxExpInfoKey = "needExp";
        r.maxLevel = maxLevel;
        r.updateLvText.plain = plain;
        return r;
    }
    // A full bar has an xScale of 56, so the tests compare this with 56 times a ratio.
    double fill() const { return gauge.expGuage()->xScale(); }

    GuageModule gauge;
    std::shared_ptr<plat::Text> plain = std::make_shared<plat::Text>(plat::TextOptions{});
};

TEST_F(GuageModuleTest, TheCountEndsWhereTheEarnedExperienceLeadsAfter120Steps) {
    struct Case {
        const char* what;
        double beforeLv, beforeExp, earned;
        double level, exp, ratio;
        bool levelUp, max;
    } cases[] = {
        {"a level-up at 90/100 plus 30", 2, 90, 30, 3, 20, 20.0 / 200, true, false},
        {"nothing earned", 2, 40, 0, 2, 40, 0.4, false, false},
        {"at the highest level", 70, 10, 300, 70, 999, 0.999, false, true},
        {"an empty bar is drawn as a sliver", 1, 0, 0, 1, 0, GuageModule::kMinRatio, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden by hand because a MAX mark outlives its count: the mark of the level 70 case
        // would otherwise still show in the case after it.
        gauge.maxIcon()->setVisible(false);
        gauge.refresh(record(c.beforeLv, c.beforeExp, c.earned));
        EXPECT_EQ(gauge.addNum()->text(), "+0");
        EXPECT_DOUBLE_EQ(fill(), 56 * GuageModule::ratio(c.beforeExp, c.beforeLv == 70  ? 1000
                                                                      : c.beforeLv == 3 ? 200
                                                                                        : 100));
        // One step a frame: the 120 steps take two seconds at 60 frames a second.
        frames(60);
        // With nothing earned the text is "+0" from start to end, so only a real gain can be told
        // apart half way.
        if (c.earned > 0) {
            EXPECT_NE(gauge.addNum()->text(), "+" + plat::numberToText(c.earned)) << "half way";
        }
        // 60 and 61 frames make 121, one more than the 120 steps.
        frames(61);
        EXPECT_EQ(gauge.level(), c.level);
        EXPECT_NEAR(gauge.exp(), c.exp, 1e-9);
        EXPECT_NEAR(fill(), 56 * c.ratio, 1e-9);
        EXPECT_EQ(gauge.addNum()->text(), "+" + plat::numberToText(c.earned));
        EXPECT_EQ(gauge.levelUpText()->isVisible(), c.levelUp);
        EXPECT_EQ(gauge.maxIcon()->isVisible(), c.max);
        EXPECT_EQ(plain->text(), "LV. " + plat::numberToText(c.level));
    }
}

TEST_F(GuageModuleTest, ALevelUpThatReachesTheTopIsHeldOneShortWithTheMaxMark) {
    // Level 2 takes 5 of the 240 points, which leaves 235 for level 3. That is more than its 200,
    // and level 3 is the highest here, so the count stops at 199.
    gauge.refresh(record(2, 95, 240, 3));
    frames(121);
    EXPECT_EQ(gauge.level(), 3);
    EXPECT_DOUBLE_EQ(gauge.exp(), 199);
    EXPECT_TRUE(gauge.maxIcon()->isVisible());
}

TEST_F(GuageModuleTest, BitmapAndPlainLevelTextsBothShowTheLevelWithTheirFront) {
    auto bitmap = std::make_shared<plat::BitmapText>("num_resultazitlv", "");
    GaugeRecord withBitmap = record(1, 90, 20);
    withBitmap.updateLvText = {bitmap, nullptr};
    gauge.refresh(withBitmap);
    EXPECT_EQ(bitmap->text(), "LV. 1");
    frames(121);
    EXPECT_EQ(bitmap->text(), "LV. 2");

    GaugeRecord withFront = record(2, 0, 0);
    withFront.lvTextFront = "Dadazed";
    gauge.refresh(withFront);
    EXPECT_EQ(plain->text(), "Dadazed LV. 2");
}

TEST_F(GuageModuleTest, AMaxMarkStaysThroughALaterCountAsTheGameHasIt) {
    gauge.refresh(record(70, 0, 10));
    frames(121);
    ASSERT_TRUE(gauge.maxIcon()->isVisible());
    // This count stays at level 2, far from the top, so the visible mark can only come from the
    // first one.
    gauge.refresh(record(2, 0, 10));
    frames(121);
    EXPECT_TRUE(gauge.maxIcon()->isVisible());
}

TEST_F(GuageModuleTest, StopEndsTheCount) {
    gauge.refresh(record(2, 0, 60));
    frames(30);
    gauge.stop();
    const std::string shown = gauge.addNum()->text();
    frames(120);
    EXPECT_EQ(gauge.addNum()->text(), shown);
    // Shows that the stop fell inside the count; a finished count would also hold its text.
    EXPECT_NE(shown, "+60");
}

}  // namespace
}  // namespace ov::test
