/*
 * Drives globalState through its clear sequence, message line, lumo mode, pause and UI switches on
 * a virtual clock, with fakes in place of the battle's parts. The fakes write into one shared log,
 * so comparing the log checks which part was called and also the order across parts. The fixture
 * hands the parts over through initialize, and the tests then call state methods, advance the
 * clock in milliseconds and read the log or the display objects. Tests that look at a later step
 * clear the log first, so that earlier calls do not enter the comparison.
 */
#include <gtest/gtest.h>

#include "battle/older/globalstate.h"
#include "platform/scene/scene.h"
#include "tests/battle/older/older_fakes.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {
namespace {

class GlobalStateTest : public UiTest {
protected:
    GlobalStateTest() {
        // The clear sequence ends by entering the result scene, so an empty scene has to be
        // registered under that name.
        runtime.scenes().registerScene(globalState::kResultScene, [] { return std::make_unique<plat::Scene>(); });
        state.initialize({&background, &input, &hero, &pool, &tally, topUi, combo, &enemyPanel});
    }
    // Both removals run in the destructor body, while the fakes, the groups and the state are
    // still alive, since members are destroyed after it.
    ~GlobalStateTest() override {
        state.removeAll();
        context.positionUpdater().removeAll();
    }

    // Declaration order matters: the fakes take the log when they are constructed, so it comes
    // first. The state is last and is therefore destroyed before the parts it was given.
    std::shared_ptr<OlderLog> log = std::make_shared<OlderLog>();
    FakeOlderBackground background{log, "bg"};
    FakeOlderInputBar input{log, "input"};
    FakeOlderHero hero{log, "hero"};
    FakeOlderPool pool{log, "pool"};
    FakeOlderTally tally{log, "tally"};
    FakeOlderPanel enemyPanel{log, "enemyPanel"};
    std::shared_ptr<plat::Group> topUi = std::make_shared<plat::Group>(), combo = std::make_shared<plat::Group>();
    globalState state{context};
};

TEST_F(GlobalStateTest, LoadsTheOlderSheetAndBuildsItsPartsHidden) {
    EXPECT_EQ(state.allFrames().count, state.sheet()->frameCount());
    EXPECT_TRUE(state.initialized());
    EXPECT_FALSE(state.clearText()->isVisible());
    EXPECT_FALSE(state.curtain()->isVisible());
    EXPECT_FALSE(state.systemMessageText()->isVisible());
    EXPECT_DOUBLE_EQ(state.curtain()->y(), globalState::kCurtainTop);
    EXPECT_DOUBLE_EQ(state.curtain()->xScale(), 2);
    EXPECT_DOUBLE_EQ(state.clearText()->x(), 480);
    EXPECT_DOUBLE_EQ(state.systemMessageText()->alpha(), 0.8);
}

TEST_F(GlobalStateTest, TheClearSequenceAfterTheKeyEnemy) {
    // The speed is set before run() because run() takes the background's speed as the normal one,
    // here 6.
    background.speed = 6;
    state.run();
    EXPECT_EQ(state.state(), "run");
    EXPECT_DOUBLE_EQ(state.speedNormal(), 6);
    EXPECT_EQ(linesOf(*log, "input"), OlderLog{"visibleOn"});
    log->clear();

    // The clear comes about 2000 ms after this call: still "run" at 1970, "cleared" at 2010.
    // Counted from there, the text is opaque by 520 ms, the curtain is part way down at 1520 and
    // at its bottom at 2020, and the result scene is entered by 2140, after the curtain has
    // landed.
    state.killedKeyEnemy();
    runtime.app().advanceMs(1970);
    EXPECT_EQ(state.state(), "run");
    runtime.app().advanceMs(40);
    EXPECT_EQ(state.state(), "cleared");
    EXPECT_EQ(*log, (OlderLog{"pool killAll", "input visibleOff", "hero runMode", "hero gameCleared"}));
    EXPECT_TRUE(state.clearText()->isVisible());
    runtime.app().advanceMs(520);
    EXPECT_DOUBLE_EQ(state.clearText()->alpha(), 1);
    EXPECT_FALSE(state.curtain()->isVisible());
    runtime.app().advanceMs(1000);  // 1520 ms into the clear: the curtain is falling
    EXPECT_TRUE(state.curtain()->isVisible());
    EXPECT_LT(state.curtain()->y(), 0) << "accelerating: less than half way at half time";
    EXPECT_GT(state.curtain()->y(), globalState::kCurtainTop);
    runtime.app().advanceMs(500);
    EXPECT_DOUBLE_EQ(state.curtain()->y(), globalState::kCurtainBottom);
    EXPECT_NE(runtime.scenes().currentName(), globalState::kResultScene);
    runtime.app().advanceMs(120);
    EXPECT_EQ(runtime.scenes().currentName(), globalState::kResultScene);
    runtime.app().advanceMs(600);
    EXPECT_DOUBLE_EQ(state.clearText()->alpha(), 0) << "faded out 1500 ms after it came in";
}

TEST_F(GlobalStateTest, TheMessageLineShowsForTwoSecondsFromItsLastCall) {
    state.showSystemMessage("first");
    runtime.app().advanceMs(1500);
    // The second call restarts the two seconds. At 3000 ms the first message's time (2000) is over
    // but the line still shows; it is gone by 3520, as 1500 + 2000 = 3500.
    state.showSystemMessage("second");
    runtime.app().advanceMs(1500);
    EXPECT_TRUE(state.systemMessageText()->isVisible());
    EXPECT_EQ(state.systemMessageText()->text(), "second");
    runtime.app().advanceMs(520);
    EXPECT_FALSE(state.systemMessageText()->isVisible());
}

TEST_F(GlobalStateTest, LumoModeSpeedsEverythingUpUntilItsDistanceIsRun) {
    background.speed = 8;
    const double normal = context.positionUpdater().speedFactor();
    // A factor of 2 takes the background from 8 to 16, while the position updater goes to three
    // times its normal factor, so the two are not scaled alike.
    state.lumoModeOn(2, 300);
    EXPECT_TRUE(state.getLumoMode());
    EXPECT_DOUBLE_EQ(state.lumoSpeed(), 16);
    EXPECT_DOUBLE_EQ(context.positionUpdater().speedFactor(), normal * 3);
    EXPECT_EQ(*log, (OlderLog{"tally removeTriggerByTag lumo", "tally setTrigger 300 lumo", "bg setSpeed 16",
                              "tally setSpeed 2", "pool lumoModeOn", "hero lumoModeOn"}));
    log->clear();
    state.lumoModeOn(2, 500);  // a second pick-up only moves the end
    EXPECT_EQ(*log, (OlderLog{"tally removeTriggerByTag lumo", "tally setTrigger 500 lumo"}));
    log->clear();
    // Fires the tally's trigger by hand in place of running the distance. The end must restore the
    // speed of 8 from before the first pick-up, not the 16 in force at the second.
    tally.trigger.onTrigger();
    EXPECT_FALSE(state.getLumoMode());
    EXPECT_DOUBLE_EQ(context.positionUpdater().speedFactor(), normal);
    EXPECT_EQ(*log, (OlderLog{"bg setSpeed 8", "tally setSpeed 1", "pool lumoModeOff", "hero lumoModeOff"}));
    log->clear();
    // Switching off when the mode is already off must not reach the parts again.
    state.lumoModeOff();
    EXPECT_TRUE(log->empty());
}

TEST_F(GlobalStateTest, PauseReachesEveryPartOnceAndResumeUndoesIt) {
    // Starts the clear timer without calling a part, which is why the log below holds pause lines
    // alone.
    state.killedKeyEnemy();
    state.pause();
    state.pause();
    EXPECT_EQ(*log,
              (OlderLog{"bg pause", "hero pause", "input pause", "tally pause", "pool pause", "enemyPanel pause"}));
    runtime.app().advanceMs(3000);
    EXPECT_NE(state.state(), "cleared") << "the clear timer is held";
    log->clear();
    state.resume();
    EXPECT_EQ(*log, (OlderLog{"bg resume", "hero resume", "input resume", "tally resume", "pool resume",
                              "enemyPanel resume"}));
    // No time passed before the pause, so the full wait of about 2000 ms is still to run after
    // resume.
    runtime.app().advanceMs(2100);
    EXPECT_EQ(state.state(), "cleared");
}

TEST_F(GlobalStateTest, HidesAndShowsTheBarsAndStopsTheBackground) {
    state.hideAllUi();
    EXPECT_FALSE(topUi->isVisible());
    EXPECT_FALSE(combo->isVisible());
    state.showAllUi();
    EXPECT_TRUE(topUi->isVisible());
    state.stopBg();
    EXPECT_EQ(*log, (OlderLog{"input setVisible false", "input setVisible true", "bg setSpeed 0", "hero standMode"}));
}

TEST_F(GlobalStateTest, WithoutABackgroundTheSpeedIsFourAndMessagesWaitForInitialize) {
    globalState bare(context);
    EXPECT_DOUBLE_EQ(bare.getBgSpeed(), globalState::kSpeedWithoutBackground);
    bare.showSystemMessage("ignored");
    EXPECT_FALSE(bare.initialized());
    // Initializing with no parts at all is allowed: run() and stageClear() have to skip the null
    // ones and still change the state.
    bare.initialize({});
    bare.run();
    bare.stageClear();  // nothing to drive: no part is touched
    EXPECT_EQ(bare.state(), "cleared");
}

}  // namespace
}  // namespace ov::testing
