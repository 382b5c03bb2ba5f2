// The hub bar and the battle status panel: the EXP ring, the gauges and
// texts, the condition icons and the options touch.

#include <gtest/gtest.h>

#include "tests/battle/hud/hud_fixture.h"

namespace ov::testing {
namespace {

// Checks the EXP ring's arithmetic by itself, then the two displays that use it. The status panel
// tests start a battle, change the hero through its feed or its conditions, and read back what the
// panel shows. The hub bar tests build a bar without a battle and put it on the stage themselves.
// Both fixtures write exp and needExp into the shared hero data before the display is set up.
TEST(RingAngles, TheRightHalfFillsFirstThenTheLeft) {
    struct Case {
        double exp, needExp, left, right;
    };
    // The share of needExp is spread over 360 degrees, with the first 180 on the right: 75 of 100
    // is 270, so right 180 and left 90. A needExp of 0 gives an empty ring, and 150 of 100 stops
    // at a full one.
    const Case cases[] = {{0, 100, 0, 0},       {25, 100, 0, 90}, {50, 100, 0, 180},   {75, 100, 90, 180},
                          {100, 100, 180, 180}, {5, 0, 0, 0},     {150, 100, 180, 180}};
    for (const Case& c : cases) {
        const charInfo::RingAngles a = charInfo::ringAngles(c.exp, c.needExp);
        EXPECT_DOUBLE_EQ(a.left, c.left) << c.exp << "/" << c.needExp;
        EXPECT_DOUBLE_EQ(a.right, c.right) << c.exp << "/" << c.needExp;
    }
}

class StatusPanelTest : public HudTest {
protected:
    void SetUp() override {
        data.base["exp"] = 75;
        data.base["needExp"] = 100;
        startWithHud();
    }
    // The record goes to the hero first and the refresh follows, so that the panel reads the new
    // state. Switching a condition off takes the same skill and kind that switched it on.
    void condition(int skill, int kind, bool on) {
        conditionRecord record;
        record.skillId = skill;
        record.condition.id = kind;
        record.condition.on = on;
        record.condition.info = conditionInfo{};
        hero().setCondition(record);
        manager->refreshConditionUI();
    }
    std::vector<int> shown() {
        std::vector<int> kinds;
        for (int kind : panel().shownKinds()) {
            // A kind of 0 marks an empty icon place and is left out.
            if (kind) kinds.push_back(kind);
        }
        return kinds;
    }
};

TEST_F(StatusPanelTest, SetUpShowsTheHeroFullAndFollowsItsHpAndMp) {
    EXPECT_EQ(panel().display_obj()->y(), 0) << "no slide in battle";
    EXPECT_EQ(panel().hpText().text(), "1000/1000");
    EXPECT_EQ(panel().mpText().text(), "200/200");
    EXPECT_EQ(panel().levelText().text(), "10");
    EXPECT_DOUBLE_EQ(panel().expLeft().mask()->rotation, 90);
    EXPECT_DOUBLE_EQ(panel().expRight().mask()->rotation, 180);
    ms(5);
    EXPECT_EQ(panel().accLevelText().text(), "3");
    EXPECT_GT(panel().accLevelText().x(), panel().accLevelImage().x()) << "the number stands right of the image";

    hero().hudFeed().setHp(0);
    EXPECT_EQ(panel().hpText().text(), "0/1000");
    EXPECT_DOUBLE_EQ(panel().hpGauge().xScale(), playscenecharinfo::kSmallestScale) << "never a zero scale";
    hero().hudFeed().setMp(50);
    EXPECT_EQ(panel().mpText().text(), "50/200");
    // 50 of 200 MP is a quarter, so the gauge's full scale of 89 becomes 22.25.
    EXPECT_DOUBLE_EQ(panel().mpGauge().xScale(), 89 * 0.25);

    manager->stop();
    hero().hudFeed().setMp(100);
    EXPECT_EQ(panel().mpText().text(), "50/200") << "a stopped battle's panel listens no more";
}

TEST_F(StatusPanelTest, IconsStandInKindOrderWithoutGaps) {
    // Kind 5 comes first but ends up second, since the icons are sorted by kind and not by
    // arrival. Icon places count from 1.
    condition(7, 5, true);
    condition(1, 2, true);
    EXPECT_EQ(shown(), (std::vector<int>{2, 5}));
    EXPECT_TRUE(isFrame(panel().conditionIcon(1), "debufficon_slowmovespeed"));
    EXPECT_TRUE(isFrame(panel().conditionIcon(2), "bufficon_damageincrease"));
    EXPECT_FALSE(panel().conditionIcon(3).isVisible());
    // Kind 5 moves down into place 1, and place 2 must be hidden again.
    condition(1, 2, false);
    EXPECT_EQ(shown(), (std::vector<int>{5}));
    EXPECT_TRUE(isFrame(panel().conditionIcon(1), "bufficon_damageincrease"));
    EXPECT_FALSE(panel().conditionIcon(2).isVisible());
}

TEST_F(StatusPanelTest, OneKindUnderTwoSkillsIsOneIconAndKindsWithoutAFrameShowNone) {
    condition(3, 5, true);
    condition(4, 5, true);
    EXPECT_EQ(shown(), (std::vector<int>{5}));
    condition(5, 8, true);
    condition(6, 9, true);
    // Kinds 8 and 9 take no place, so kind 10 stands directly after kind 5.
    condition(6, 10, true);
    EXPECT_EQ(shown(), (std::vector<int>{5, 10})) << "stun and the skill-11 mark have no icon";
}

TEST_F(StatusPanelTest, TouchingThePanelOpensNothing) {
    touchObject(*panel().display_obj());
    EXPECT_FALSE(panel().settingInited());
}

// An options window that counts what the bar asks of it.
class CountingOptions : public OptionsWindow {
public:
    // The log belongs to the test, so the entries can still be read after the bar has let the
    // window go.
    explicit CountingOptions(std::vector<std::string>& log) : log_(log) {}
    void initialize() override { log_.push_back("initialize"); }
    void show() override { log_.push_back("show"); }
    void refresh() override { log_.push_back("refresh"); }
    void removeAll() override { log_.push_back("removeAll"); }

private:
    std::vector<std::string>& log_;
};

class HubBarTest : public HudTest {
protected:
    HubBarTest() {
        data.base["exp"] = 25;
        data.base["needExp"] = 100;
        bar.initialize();
        runtime.stage().insert(bar.display_obj());
    }
    // Runs before the members are destroyed, while the bar, its log and the HUD fixture still
    // exist.
    ~HubBarTest() override { bar.removeAll(); }

    // Declared before the bar and so destroyed after it, because the windows the bar owns write
    // into this list.
    std::vector<std::string> options;
    charInfo bar{context, *hudGateway, [this] { return std::make_unique<CountingOptions>(options); }};
};

TEST_F(HubBarTest, RefreshShowsTheFullHeroAndIgnoresNothingElse) {
    EXPECT_EQ(bar.display_obj()->y(), charInfo::kParkedY);
    bar.refresh();
    EXPECT_EQ(bar.hpText().text(), "1000/1000");
    EXPECT_EQ(bar.mpText().text(), "200/200");
    EXPECT_EQ(bar.levelText().text(), "10");
    EXPECT_DOUBLE_EQ(bar.expRight().mask()->rotation, 90);
    EXPECT_DOUBLE_EQ(bar.expLeft().mask()->rotation, 0);
    EXPECT_DOUBLE_EQ(bar.hpGauge().xScale(), charInfo::kHpGaugeFull) << "the hub bar's gauges stay full";
}

TEST_F(HubBarTest, ShowUISlidesInFromAboveAndSetInitParksAgain) {
    bar.showUI();
    // One frame in, the bar is still above its resting place at 0; 600 ms is enough for the whole
    // slide.
    frames(1);
    EXPECT_LT(bar.display_obj()->y(), 0);
    ms(600);
    EXPECT_EQ(bar.display_obj()->y(), 0);
    bar.setInit();
    EXPECT_EQ(bar.display_obj()->y(), charInfo::kParkedY);
}

TEST_F(HubBarTest, TheOptionsWindowIsBuiltOnceAndShownOnEveryTouch) {
    bar.showUI();
    ms(600);
    touchObject(*bar.display_obj());
    touchObject(*bar.display_obj());
    EXPECT_EQ(options, (std::vector<std::string>{"initialize", "show", "refresh", "show", "refresh"}));
    bar.removeAll();
    EXPECT_EQ(options.back(), "removeAll") << "the bar owns the window";
    // Sets the bar up again so that the fixture's own removeAll has something to take down.
    bar.initialize();
}

}  // namespace
}  // namespace ov::testing
