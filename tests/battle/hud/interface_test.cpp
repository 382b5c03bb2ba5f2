// The button bar in a running battle: the hyper display, MP dimming, the
// cool-down overlay, the keys, the auto toggle and single controls.

#include <gtest/gtest.h>

#include "tests/battle/hud/hud_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using Bar = playsceneinterface;

// Plays the button bar against a running battle, with inputs sent as dispatched keys, direct calls
// on the bar, or reports through the hero's feed. Results are read from the bar's images, overlay
// offsets and counters, and from the hero's state. SetUp starts a battle with auto attack off, so
// the hero acts on the test's input. Pausing goes through the pause object, which passes it on to
// the bar.
class InterfaceTest : public HudTest {
protected:
    void SetUp() override {
        globals().autoCombat = false;
        startWithHud();
    }
    void key(const char* name, plat::KeyPhase phase = plat::KeyPhase::Down) {
        runtime.app().dispatchKey(plat::KeyEvent{name, phase});
    }
};

TEST_F(InterfaceTest, HyperDisplayFollowsTheChargeAndSoundsOnlyOnARise) {
    struct Step {
        double hyperPoint;
        int level;
        // The base picture belongs to the level reached and the fill to the next one; at level 3
        // both show the third. The number frame is one ahead of the level, so level 0 uses frame
        // 1.
        const char *base, *fill, *number;
        // The offset is 47 at the start of a level. 45 points are one level of 30 and half of the
        // next, which moves it to 1.5.
        double fillOffset;
        // A running total over the rows, so their order matters. Going from 45 to 90 gains two
        // levels but adds a single sound.
        int sounds;
    };
    // Hero 20001 charges 30 points a level.
    const Step steps[] = {
        {0, 0, "hyper_disable", "btn_hyper_out", "bg_hypernumber_1", 47, 0},
        {30, 1, "btn_hyper_out", "btn_hyper2_out", "bg_hypernumber_2", 47, 1},
        {45, 1, "btn_hyper_out", "btn_hyper2_out", "bg_hypernumber_2", 1.5, 1},
        {90, 3, "btn_hyper3_out", "btn_hyper3_out", "bg_hypernumber_4", 47, 2},
        {60, 2, "btn_hyper2_out", "btn_hyper3_out", "bg_hypernumber_3", 47, 2},  // a fall is silent
        {0, 0, "hyper_disable", "btn_hyper_out", "bg_hypernumber_1", 47, 2},
    };
    for (const Step& s : steps) {
        hero().hudFeed().setHyperPoint(s.hyperPoint);
        SCOPED_TRACE(s.hyperPoint);
        EXPECT_EQ(bar().hyperLevel(), s.level);
        EXPECT_TRUE(isFrame(bar().hyperBase(), s.base));
        EXPECT_TRUE(isFrame(bar().hyperFill(), s.fill));
        EXPECT_TRUE(isFrame(bar().hyperNumber(), s.number));
        EXPECT_DOUBLE_EQ(bar().hyperFillOffset(), s.fillOffset);
        EXPECT_EQ(bar().chargeSounds(), s.sounds);
    }
}

TEST_F(InterfaceTest, AnMpReportDimsOnlyTheSkillsItCannotPayFor) {
    const double cost = hero().design().useMp.at(1);
    // A free skill could never dim, so the test needs a real cost.
    ASSERT_GT(cost, 0);
    hero().hudFeed().setMp(cost);
    EXPECT_EQ(bar().skillButton(1).alpha(), 1) << "MP equal to the cost is enough";
    hero().hudFeed().setMp(cost - 1);
    EXPECT_EQ(bar().skillButton(1).alpha(), 0.5);
    hero().hudFeed().setMp(std::nullopt);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(bar().skillButton(n).alpha(), 1) << n;
}

TEST_F(InterfaceTest, TheCoolDownOverlayClearsLinearlyAndHoldsWhilePaused) {
    const double cool = hero().design().coolTime.at(2);
    ASSERT_GT(cool, 600);
    bar().skillShoot(2);
    EXPECT_EQ(bar().skillOverlayOffset(2), Bar::kSkillMaxMask) << "fully dark at once";
    EXPECT_EQ(bar().skillOverlayOffset(1), Bar::kSkillMinMask);
    ms(cool / 2);
    EXPECT_NEAR(bar().skillOverlayOffset(2), (Bar::kSkillMinMask + Bar::kSkillMaxMask) / 2, 2);
    pauseObject().onPauseButton(true);
    // A whole cool-down passes during the pause, which would have cleared the overlay if its clock
    // had gone on. After the resume the remaining half plus 50 ms finishes it.
    const double held = bar().skillOverlayOffset(2);
    ms(cool);
    EXPECT_EQ(bar().skillOverlayOffset(2), held);
    pauseObject().onPauseButton(false);
    ms(cool / 2 + 50);
    EXPECT_EQ(bar().skillOverlayOffset(2), Bar::kSkillMinMask);
}

TEST_F(InterfaceTest, KeysActWhileRunningAndNotWhilePaused) {
    ms(100);
    pauseObject().onPauseButton(true);
    // One full charge gives the hyper key something to spend, so an unchanged 30 shows that the
    // key was ignored.
    hero().hudFeed().setHyperPoint(30);
    for (const char* k : {"z", "c", "x", "a", "s", "d"}) key(k);
    EXPECT_EQ(hero().state(), HeroState::run);
    EXPECT_EQ(hero().hudFeed().hyperPoint(), 30);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(bar().skillOverlayOffset(n), Bar::kSkillMinMask) << n;
    pauseObject().onPauseButton(false);

    key("d", plat::KeyPhase::Up);
    EXPECT_EQ(bar().skillOverlayOffset(1), Bar::kSkillMinMask) << "a key acts on its down phase only";
    // Only about 100 ms have run, and the bar is first shown at 1500 ms: the keys do not wait for
    // it to be visible.
    key("d");
    EXPECT_EQ(bar().skillOverlayOffset(1), Bar::kSkillMaxMask) << "d is skill 1";
}

TEST_F(InterfaceTest, TheKeysMapToTheirControls) {
    struct Case {
        const char* key;
        std::function<bool()> acted;
    };
    const Case cases[] = {
        {"c", [this] { return hero().state() == HeroState::attack; }},
        {"x", [this] { return hero().hudFeed().hyperPoint() < 30; }},
        {"z", [this] { return hero().state() == HeroState::jump; }},
        {"a", [this] { return bar().skillOverlayOffset(3) == Bar::kSkillMaxMask; }},
        {"s", [this] { return bar().skillOverlayOffset(2) == Bar::kSkillMaxMask; }},
        {"d", [this] { return bar().skillOverlayOffset(1) == Bar::kSkillMaxMask; }},
    };
    for (const Case& c : cases) {
        // Back on the ground and running, with MP and one hyper charge.
        for (int n = 0; n < 600 && hero().state() != HeroState::run; ++n) frames();
        // The wait gives up after 600 frames, and this reports a hero who never came back to
        // running.
        ASSERT_EQ(hero().state(), HeroState::run) << c.key;
        hero().hudFeed().setMp(std::nullopt);
        // Set again on each pass, because the hyper key spends the charge and its check looks for
        // less than 30.
        hero().hudFeed().setHyperPoint(30);
        key(c.key);
        EXPECT_TRUE(c.acted()) << c.key;
    }
}

TEST_F(InterfaceTest, AutoCombatAtTheStartSwitchesAutoOnBeforeTheBarShows) {
    globals().autoCombat = true;
    // SetUp has already started a battle with auto off. The flag is read at the start, so a second
    // battle is needed; startWithHud removes the first.
    startWithHud();
    EXPECT_TRUE(bar().isAutoOn());
    EXPECT_TRUE(bar().autoHighlight().isVisible());
    EXPECT_FALSE(manager->autoAttack().handControl());
    EXPECT_FALSE(bar().display_obj()->isVisible());
    ms(1500);
    EXPECT_TRUE(bar().display_obj()->isVisible());

    bar().setAuto();
    EXPECT_FALSE(globals().autoCombat) << "the toggle writes autoCombat for the next battle";
    pauseObject().onPauseButton(true);
    // Auto is off after the tap above, so a tap that got through here would turn it on.
    bar().setAuto();
    EXPECT_FALSE(bar().isAutoOn()) << "a tap during the pause overlay changes nothing";
}

TEST_F(InterfaceTest, HyperButtonHidesAndShowsItsThreeImages) {
    // One name covers the three hyper images and must leave the attack button alone. A name the
    // bar does not know is ignored without an exception.
    bar().buttonOnOff("hyperButton", false);
    EXPECT_FALSE(bar().hyperBase().isVisible());
    EXPECT_FALSE(bar().hyperFill().isVisible());
    EXPECT_FALSE(bar().hyperNumber().isVisible());
    EXPECT_TRUE(bar().attackButton().isVisible());
    bar().buttonOnOff("hyperButton", true);
    EXPECT_TRUE(bar().hyperBase().isVisible() && bar().hyperFill().isVisible() && bar().hyperNumber().isVisible());
    bar().buttonOnOff("jumpButton", false);
    EXPECT_FALSE(bar().jumpButton().isVisible());
    EXPECT_NO_THROW(bar().buttonOnOff("noSuchButton", false));
}

TEST_F(InterfaceTest, PauseDisablesThePushButtonsAndResumeEnablesThem) {
    pauseObject().onPauseButton(true);
    EXPECT_FALSE(bar().attackButton().isEnabled());
    EXPECT_FALSE(bar().skillButton(3).isEnabled());
    pauseObject().onPauseButton(false);
    EXPECT_TRUE(bar().jumpButton().isEnabled());
}

}  // namespace
}  // namespace ov::testing
