/*
 * Drives topui with a hero that is little more than fixed maxima and a display group. Changes
 * reach the bar as events dispatched on that group, and the tests then read its gauges, texts,
 * icons and pop-ups. Buff messages and pause or resume calls leave the bar through FakeState,
 * which writes them to the log. The layers are set up before the bar that is placed on them, and
 * slides and pop-ups move only when a test advances the clock.
 */
#include <gtest/gtest.h>

#include "battle/older/topui.h"
#include "tests/battle/older/older_fakes.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {
namespace {

// The maxima are the divisors in the gauge cases: 200 for HP and 40 for MP. The group is where the
// bar's events come from, so send must dispatch on this same object.
class FakeTopHero : public OlderTopHero {
public:
    double getMaxHp() const override { return 200; }
    double getMaxMp() const override { return 40; }
    int getLevel() const override { return 7; }
    plat::DisplayObject& display_obj() override { return *group; }
    std::shared_ptr<plat::Group> group = std::make_shared<plat::Group>();
};

class FakeState : public OlderPauseTarget, public LoggingPart {
public:
    using LoggingPart::LoggingPart;
    void showSystemMessage(const std::string& text) override { note("showSystemMessage " + text); }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
};

struct FakeData : OlderDataLayer {
    // Differs from the 12500 sent by event, so the text shows which source the gold came from.
    plat::Json items() const override { return {{"gold", 1234567}}; }
};

class TopUiTest : public UiTest {
protected:
    TopUiTest() {
        layers.initialize();
        bar.initialize(&layers, hero);
        bar.run();
    }
    ~TopUiTest() override {
        // Undone in reverse: the bar is taken off before the layers it was placed on are removed.
        bar.removeAll();
        layers.removeAll();
    }
    void send(const char* name, plat::Json event) { hero.group->dispatchEvent(name, event); }
    // Places of the visible icons from left to right. Sorting is needed because the icons are
    // stored by buff row, while their places follow the order in which the buffs arrived.
    std::vector<double> shownIconSlots() const {
        std::vector<double> xs;
        for (const auto& icon : bar.buffIcons()) {
            if (icon->isVisible()) xs.push_back(icon->x());
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // The row is the buff's index in the table and the slot its place on the bar, from 0. With
    // attackUp and speedUp active, row 2 stands in slot 1, one kIconStep right of kIconX.
    bool iconShownAt(std::size_t row, double slot) const {
        return bar.buffIcons()[row]->isVisible() &&
               bar.buffIcons()[row]->x() == topui::kIconX + topui::kIconStep * slot;
    }

    // The order of these members matters: state takes the log, and the bar takes state and the
    // address of data, so each must exist before the next is built.
    std::shared_ptr<OlderLog> log = std::make_shared<OlderLog>();
    FakeState state{log, "state"};
    FakeData data;
    FakeTopHero hero;
    layerSetter layers;
    topui bar{context, runtime.device().resourceDirectory(), runtime.device().documentsDirectory(), state, &data};
};

TEST_F(TopUiTest, BuildsHiddenOnItsLayersAndSlidesIn) {
    EXPECT_EQ(layers.findObjLayer(*bar.display_obj()), std::string("ui_top"));
    EXPECT_EQ(layers.findObjLayer(*bar.pauseButton()), std::string("ui_bottom"));
    EXPECT_FALSE(bar.display_obj()->isVisible());
    EXPECT_FALSE(bar.buffBgGroup()->isVisible());
    EXPECT_EQ(bar.buffIcons().size(), bar.buffRows().size());
    bar.show(300);
    // Halfway through the 300 ms slide the bar is still left of its place; at 350 ms in all it
    // rests at exactly 0.
    runtime.app().advanceMs(150);
    EXPECT_LT(bar.display_obj()->x(), 0);
    runtime.app().advanceMs(200);
    EXPECT_DOUBLE_EQ(bar.display_obj()->x(), 0);
    EXPECT_TRUE(bar.display_obj()->isVisible());
}

// Both gauges scale against the width they are built with: 94 for HP, 89 for MP.
TEST_F(TopUiTest, GaugesAndNumbersFollowTheHero) {
    EXPECT_EQ(bar.hp().text, "200/200");
    EXPECT_EQ(bar.mp().text, "40/40");
    EXPECT_EQ(bar.level().text, "7");
    EXPECT_DOUBLE_EQ(bar.hpGuage()->xScale(), topui::kHpWidth);
    EXPECT_DOUBLE_EQ(bar.mpGuage()->xScale(), topui::kMpWidth);
    // The amount is the new value, not a change. HP 100 of 200 gives 94 * 0.5 = 47, and MP 20 of
    // 40 gives 44.5. Values at or below zero count as 0.0001, which leaves a tiny scale above
    // zero, and 500 is held at the full 94.
    const struct {
        const char* kind;
        double value, scale;
    } cases[] = {
        {"hp", 100, 47}, {"hp", 0, 94 * 0.0001 / 200}, {"hp", -5, 94 * 0.0001 / 200}, {"hp", 500, 94}, {"mp", 20, 44.5},
        {"mp", 40, 89},  {"mp", 0, 89 * 0.0001 / 40}};
    for (const auto& c : cases) {
        send(c.kind, {{"name", c.kind}, {"amount", c.value}});
        const auto& gauge = std::string(c.kind) == "hp" ? bar.hpGuage() : bar.mpGuage();
        EXPECT_NEAR(gauge->xScale(), c.scale, 1e-9) << c.kind << " " << c.value;
    }
    // The small floor applies to the gauge alone; the text shows a plain 0.
    EXPECT_EQ(bar.mp().text, "0/40");
    bar.stop();  // hp and mp no longer followed
    send("hp", {{"name", "hp"}, {"amount", 10}});
    // Still the last amount from before stop, and not capped at the maximum as the gauge is.
    EXPECT_EQ(bar.hp().text, "500/200");
}

TEST_F(TopUiTest, GoldWithThousandsCommasFromTheHeroOrTheDataLayer) {
    send("gold", {{"name", "gold"}, {"amount", 12500}});
    EXPECT_EQ(bar.gold().text, "12,500");
    bar.refreshData();
    EXPECT_EQ(bar.gold().text, "1,234,567");
    EXPECT_DOUBLE_EQ(bar.gold().node->x(), topui::kGoldX);
    // A second bar without a data layer, and with null for the layers: both must be accepted. No
    // gold event is sent to it, so its text stays empty.
    topui alone{context, runtime.device().resourceDirectory(), runtime.device().documentsDirectory(), state};
    alone.initialize(nullptr, hero);
    alone.refreshData();  // no data layer: nothing to show
    EXPECT_EQ(alone.gold().text, "");
}

TEST_F(TopUiTest, BuffsAreListedOnceInOrderWithTheirMessages) {
    ASSERT_GE(bar.buffRows().size(), 3u);
    send("buff", {{"buffType", "attackUp"}, {"flag", true}});
    send("buff", {{"buffType", "defenseUp"}, {"flag", true}});
    // A buff that is already on gets no second entry or icon, but its message is shown again, as
    // the log below confirms.
    send("buff", {{"buffType", "attackUp"}, {"flag", true}});
    send("buff", {{"buffType", "speedUp"}, {"flag", true}});
    EXPECT_EQ(bar.buffTable(), (std::vector<std::string>{"attackUp", "defenseUp", "speedUp"}));
    EXPECT_TRUE(iconShownAt(0, 0) && iconShownAt(1, 1) && iconShownAt(2, 2));
    EXPECT_TRUE(bar.buffBgGroup()->isVisible());
    // With three buffs the middle piece is 2 + 46 = 48 wide, a scale of 24. The right piece then
    // starts at 76 + 48 + 13 = 137.
    EXPECT_DOUBLE_EQ(bar.buffBg()[1]->xScale(), (2 + 23 * 2) / 2.0);
    EXPECT_DOUBLE_EQ(bar.buffBg()[2]->x(), 76 + 2 * bar.buffBg()[1]->xScale() + 13);

    // Switching off the middle buff closes the gap: speedUp moves from slot 2 to slot 1 and keeps
    // its own icon.
    send("buff", {{"buffType", "defenseUp"}, {"flag", false}});
    EXPECT_EQ(bar.buffTable(), (std::vector<std::string>{"attackUp", "speedUp"}));
    EXPECT_TRUE(iconShownAt(0, 0) && iconShownAt(2, 1));
    EXPECT_FALSE(bar.buffIcons()[1]->isVisible());
    send("buff", {{"buffType", "speedUp"}, {"flag", false}});  // no off message
    send("buff", {{"buffType", "attackUp"}, {"flag", false}});
    EXPECT_FALSE(bar.buffBgGroup()->isVisible());
    EXPECT_EQ(shownIconSlots().size(), 0u);
    EXPECT_EQ(*log, (OlderLog{"state showSystemMessage Attack up!", "state showSystemMessage Defense up!",
                              "state showSystemMessage Attack up!", "state showSystemMessage Speed up!",
                              "state showSystemMessage Defense is back to normal.",
                              "state showSystemMessage Attack is back to normal."}));
}

TEST_F(TopUiTest, ExperiencePopUpsSlideThroughAndASixthIsDropped) {
    // All six are sent without advancing the clock, so none can finish in between. Five entries
    // take +10 to +50, and the sixth finds none free: the fifth still reads "+50", not "+60".
    for (int i = 1; i <= 6; ++i) send("exp", {{"name", "exp"}, {"amount", 10 * i}});
    int used = 0;
    for (const auto& pop : bar.expTexts()) used += pop.inUse ? 1 : 0;
    EXPECT_EQ(used, 5);
    EXPECT_EQ(bar.expTexts()[4].number.text, "+50");
    // By 220 ms the first pop-up has arrived at 0, fully opaque. By 920 ms it has moved on to 132,
    // faded out and released its entry.
    runtime.app().advanceMs(220);
    EXPECT_DOUBLE_EQ(bar.expTexts()[0].group->x(), 0);
    EXPECT_DOUBLE_EQ(bar.expTexts()[0].group->alpha(), 1);
    runtime.app().advanceMs(700);
    EXPECT_DOUBLE_EQ(bar.expTexts()[0].group->x(), 132);
    EXPECT_DOUBLE_EQ(bar.expTexts()[0].group->alpha(), 0);
    EXPECT_FALSE(bar.expTexts()[0].inUse);
    // The released entry is taken again, so five is a limit on pop-ups shown together, not on
    // their total.
    send("exp", {{"name", "exp"}, {"amount", 99}});
    EXPECT_EQ(bar.expTexts()[0].number.text, "+99");
}

TEST_F(TopUiTest, ThePauseButtonPausesThenResumesTheBattleState) {
    // The middle of the button's own bounds, so the touch lands on it wherever the layout puts it.
    const auto box = bar.pauseButton()->contentBounds();
    plat::TouchEvent e;
    e.x = (box.xMin + box.xMax) / 2;
    e.y = (box.yMin + box.yMax) / 2;
    // Two full taps, each a press and a release: the first pauses the state and the second resumes
    // it, which leaves pause() false.
    for (int i = 0; i < 2; ++i) {
        e.phase = plat::TouchPhase::Began;
        bar.pauseButton()->deliverTouch(e);
        e.phase = plat::TouchPhase::Ended;
        bar.pauseButton()->deliverTouch(e);
    }
    EXPECT_EQ(*log, (OlderLog{"state pause", "state resume"}));
    EXPECT_FALSE(bar.pause());
}

}  // namespace
}  // namespace ov::testing
