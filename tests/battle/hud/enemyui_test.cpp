// The enemy panel: gauge rounding, the hide timer's windows, the "none"
// face, element icons and rows with missing art.

#include <gtest/gtest.h>

#include "tests/battle/hud/hud_fixture.h"

namespace ov::testing {
namespace {

// The ratio is rounded to two decimals and then kept at 0.0001 or more. So 996 of 1000 gives 1 and
// 5 of 1000 gives 0.01, while 1 of 1000 rounds to 0 and is lifted to 0.0001.
TEST(EnemyGauge, RoundsToTheHundredthAndNeverEmpties) {
    struct Case {
        double hp, maxHp, ratio;
    };
    const Case cases[] = {{0, 100, 0.0001},  {996, 1000, 1},    {500, 1000, 0.5},
                          {994, 1000, 0.99}, {1, 1000, 0.0001}, {5, 1000, 0.01}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(enemyUi::gaugeRatio(c.hp, c.maxHp), c.ratio) << c.hp;
}

class EnemyPanelTest : public HudTest {
protected:
    void SetUp() override { startWithHud(); }
    // Half health by default, so the gauge should stand at 0.5 of its full scale.
    enemyInfo toffee(const std::string& name = "Toffee", int element = 0) {
        enemyInfo info;
        info.hp = 50;
        info.maxHp = 100;
        info.faceFileName = "face_50001";
        info.name = name;
        info.element = element;
        return info;
    }
    bool shown() { return enemyPanel().display_obj()->isVisible(); }
};

TEST_F(EnemyPanelTest, TwoCallsFiftyMsApartRestartTheHideOnce) {
    enemyPanel().showInfo(toffee("first"));
    ms(50);
    enemyPanel().showInfo(toffee("second"));
    EXPECT_EQ(enemyPanel().nameText().text(), "second");
    EXPECT_DOUBLE_EQ(enemyPanel().gauge().xScale(), 61 * 0.5);
    // 2950 ms after the first call. The next step reaches 3020, where the panel is gone; had the
    // second call restarted the timer, it would stay until 3050.
    ms(2900);
    EXPECT_TRUE(shown());
    ms(70);
    EXPECT_FALSE(shown()) << "3000 ms after the first call";
}

TEST_F(EnemyPanelTest, ACrowdedFrameLaysTheNameOutOnceAndShowsTheLastNextFrame) {
    // Three calls with no frame between them: the first sets the name at once, and of the later
    // two the last one wins when the next frame comes.
    enemyPanel().showInfo(toffee("first"));
    enemyPanel().showInfo(toffee("second"));
    enemyPanel().showInfo(toffee("third"));
    EXPECT_EQ(enemyPanel().nameText().text(), "first");
    frames(1);
    EXPECT_EQ(enemyPanel().nameText().text(), "third");
}

TEST_F(EnemyPanelTest, CallsEvery150MsKeepItUpUntil3000MsAfterTheLast) {
    // The last call comes at 2850 ms and the loop ends at 3000. The waits below therefore check
    // 2950 and 3050 ms after that call.
    for (int k = 0; k < 20; ++k) {
        enemyPanel().showInfo(toffee());
        ms(150);
        ASSERT_TRUE(shown()) << k;
    }
    ms(2800);
    EXPECT_TRUE(shown());
    ms(100);
    EXPECT_FALSE(shown());
}

TEST_F(EnemyPanelTest, AFaceNamedNoneNeitherChangesNorShowsThePanel) {
    enemyInfo none = toffee("ghost");
    none.faceFileName = "none";
    enemyPanel().showInfo(none);
    EXPECT_FALSE(shown());
    enemyPanel().showInfo(toffee("toffee"));
    // The panel is already up with another enemy here, and its name must stay.
    enemyPanel().showInfo(none);
    EXPECT_EQ(enemyPanel().nameText().text(), "toffee");
}

TEST_F(EnemyPanelTest, ElementIconsAndRowsWithoutArt) {
    enemyPanel().showInfo(toffee("t", 0));
    EXPECT_FALSE(enemyPanel().elementIcon().isVisible());
    enemyPanel().showInfo(toffee("t", 4));
    EXPECT_TRUE(enemyPanel().elementIcon().isVisible());
    EXPECT_TRUE(isFrame(enemyPanel().elementIcon(), "icon_property_water"));
    EXPECT_TRUE(isFrame(enemyPanel().face(), "enemyface/face_50001"));

    ConsoleCapture console;
    // Element 9 and this face both lack art. That makes two faults, and showing the enemy twice
    // must still log just two lines.
    enemyInfo odd = toffee("odd", 9);
    odd.faceFileName = "face_unknown";
    // A fresh frame before each call keeps the calls from being merged as in a crowded frame.
    frames(1);
    enemyPanel().showInfo(odd);
    frames(1);
    enemyPanel().showInfo(odd);
    EXPECT_FALSE(enemyPanel().elementIcon().isVisible());
    EXPECT_FALSE(enemyPanel().face().isVisible());
    EXPECT_TRUE(shown()) << "the gauge and name still show";
    EXPECT_EQ(console.lines.size(), 2u) << "each fault is logged once";
    EXPECT_TRUE(console.printed("enemyface/face_unknown"));
    frames(1);
    // A missing face hides the sprite for that enemy alone; the next one with art must bring it
    // back.
    enemyPanel().showInfo(toffee("t", 1));
    EXPECT_TRUE(enemyPanel().face().isVisible());
}

}  // namespace
}  // namespace ov::testing
