// The walkable part: regions and limits, talk zones, triggers, the talk
// itself, the trigger "key", skip, and leaving while an arrow is held.

#include "core/globals.h"
#include "tests/story/cutscene_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

using testing::Rec;
using testing::scriptText;

// Puts the hero into the walkable scene and then moves the walker step by step, so positions
// follow from counting: a step is 10 units, and the limits are 0 and 2000.
class Walk : public testing::StoryTest {
protected:
    // Enters the walkable part with the hero at screen x `heroX` and these talks.
    void enterWalk(double heroX, const plat::Json& events, const plat::Json& id = 6,
                   const std::optional<std::string>& returnScene = kResultSceneName) {
        // Three scripts are written: the setting with its background and hero, the talk events as
        // a JSON list, and the script that follows. The last one ends in a long wait so that its
        // object "n" is still there when a test looks for it.
        writeScripts(
            {{"w", scriptText({{"init", "bg", "{'parallax':'graveyard'}"},
                               {"init", "pc", "{'pc':'zuzur'}", "", std::nullopt, heroX, 380}})},
             {"ev", events.dump()},
             {"next", scriptText({{"init", "n", "{'pic':'shadow','layer':'pc'}"}, {"wait", "", "", "", 100000}})}});
        plat::Json params = {{"setting", "w"},
                             {"left", 0},
                             {"right", 2000},
                             {"events", "ev"},
                             {"nextScene", "next"},
                             {"sceneId", id},
                             {"returnSceneOptions", {{"params", {{"gold", 3}}}}}};
        // Without a value the key is left out altogether, not set to null.
        if (returnScene) params["returnScene"] = *returnScene;
        runtime.scenes().gotoScene(kControlSceneName, params);
        runtime.app().advanceFrames(1);
    }
    // Good only while the walkable scene is current: for another scene the cast gives null, and
    // this must not be called.
    ControlScene& control() { return *dynamic_cast<ControlScene*>(runtime.scenes().current()); }
    eventcommand& walker() { return *control().walker(); }
    eventsceneui& ui() { return *control().ui(); }
    // Both must be visible, because during a talk the whole overlay is hidden, whatever the
    // button's own state.
    bool talkShown() { return ui().talkButton()->isVisible() && ui().display_obj()->isVisible(); }
    void steps(const char* direction, int n) {
        for (int i = 0; i < n; ++i) walker().move(direction);
    }
    // Sends just one phase of a touch, so a test can hold an arrow down over several frames.
    void press(plat::TouchPhase phase, const plat::Button& arrow) {
        const plat::Point at = arrow.localToContent({0, 0});
        runtime.input().touch(phase, at.x, at.y);
    }
};

TEST_F(Walk, RegionsFollowTheLimitsAndHalfTheScreen) {
    enterWalk(200, plat::Json::array());
    // Half of the 960 wide screen is 480, so the middle region runs from 0 + 480 to 2000 - 480 =
    // 1520, both included. The limits belong to the outer regions: 0 is already region 1, and 2000
    // is region 5.
    const std::pair<double, int> cases[] = {{-5, 1},   {0, 1},    {479, 2},  {480, 3}, {1520, 3},
                                            {1521, 4}, {1999, 4}, {2000, 5}, {2300, 5}};
    for (auto [x, region] : cases) EXPECT_EQ(walker().getPositionType(x), region) << x;
}

TEST_F(Walk, TheHeroStepsAtTheEdgesAndTheBackgroundMovesInTheMiddle) {
    enterWalk(5, plat::Json::array());
    PlayerCharacter& hero = *control().module()->getObjByTag("pc").pc;
    // The position is not clamped: from 5 the hero is still inside the limit, so he takes the full
    // step to -5, and just the next one is refused.
    walker().move("left");  // region 2: a step past the limit
    EXPECT_DOUBLE_EQ(walker().pcPosX(), -5);
    EXPECT_NEAR(hero.figure().getPos().x, -5, 0.01);
    walker().move("left");  // region 1: only the pose
    EXPECT_DOUBLE_EQ(walker().pcPosX(), -5);
    EXPECT_NEAR(hero.figure().getPos().x, -5, 0.01);
    EXPECT_EQ(hero.image()->spine()->sequenceOptions()->name, "move");
    // The way back works from beyond the limit: -5 + 49 * 10 = 485.
    steps("right", 49);  // to 485: the middle
    EXPECT_DOUBLE_EQ(walker().pcPosX(), 485);
    // Both places are noted before the step, because in the middle the walker's position goes on
    // counting while the figure stands still and the background slides left.
    const double heroX = hero.figure().getPos().x;
    const double layerX = control().module()->bg()->getLayer(1)->x();
    walker().move("right");
    EXPECT_DOUBLE_EQ(walker().pcPosX(), 495);
    EXPECT_NEAR(hero.figure().getPos().x, heroX, 0.01);  // walks in place
    EXPECT_LT(control().module()->bg()->getLayer(1)->x(), layerX);
}

TEST_F(Walk, AZoneSwitchesOnAt960AndOffAt1050) {
    // At steps of 10 the zone around 1000 switches on 40 before its x and is off again 50 past it,
    // so the two sides differ.
    enterWalk(200, plat::Json::parse(R"([{"x": 1000, "text": "here", "setTrigger": 1}])"));
    steps("right", 75);  // to 950
    EXPECT_FALSE(talkShown());
    walker().move("right");
    EXPECT_DOUBLE_EQ(walker().pcPosX(), 960);
    EXPECT_TRUE(talkShown());
    steps("right", 8);  // 1040: still inside
    EXPECT_TRUE(talkShown());
    walker().move("right");
    EXPECT_FALSE(talkShown());
}

TEST_F(Walk, ATalkShowsItsSpeechBoxSetsItsTriggerAndCanBeRepeated) {
    enterWalk(200, plat::Json::parse(
                       R"([{"x": 210, "name": "Zuzur", "text": ["one", "two"], "setTrigger": "3", "eventType": ""},
                                         {"x": 600, "requiredTrigger": "0:3", "text": "later"}])"));
    // The hero already starts inside this zone, 10 before its x, but zones are looked at on a
    // step, so one is needed.
    walker().move("right");
    ASSERT_TRUE(talkShown());
    EXPECT_EQ(walker().activeEvents().size(), 1u);
    // Starting the talk hides the overlay and shows the first line in its place.
    touchObject(*ui().talkButton());
    EXPECT_FALSE(ui().display_obj()->isVisible());
    EXPECT_EQ(ui().message().messageText()->text(), "one");
    EXPECT_DOUBLE_EQ(ui().message().messageText()->x(), 480);
    EXPECT_DOUBLE_EQ(ui().message().messageText()->y(), 200);
    // Two lines take two taps, and the talk sets its trigger when the last one is closed.
    tap();
    tap();
    EXPECT_TRUE(walker().trigger(3));
    // The event at 600 requires trigger 3, so it joins the active ones now.
    EXPECT_EQ(walker().activeEvents().size(), 2u);
    EXPECT_TRUE(talkShown());  // still in the zone: the same talk again
    touchObject(*ui().talkButton());
    EXPECT_EQ(ui().message().messageText()->text(), "one");
}

TEST_F(Walk, AnEventSwitchedOnWhileTheHeroStandsInItsZoneShowsAfterTheNextStep) {
    enterWalk(200, plat::Json::parse(R"([{"x": 300, "requiredTrigger": "1:2", "text": "late"}])"));
    // Ten steps bring the hero to 300, right on the zone, while its triggers are still off.
    steps("right", 10);
    EXPECT_FALSE(talkShown());
    walker().triggerOn(1);
    // A trigger may come as a number or as a string holding one; a string that is no number
    // throws, as checked below.
    walker().triggerOn(plat::Json("2"));
    // Switching a trigger on does not look at the zones again; the next step does.
    EXPECT_FALSE(talkShown());
    walker().move("right");
    EXPECT_TRUE(talkShown());
    EXPECT_THROW(walker().triggerOn(plat::Json("soon")), plat::ScriptError);
    walker().triggerOn(nullptr);  // nothing
}

TEST_F(Walk, OfOverlappingZonesTheLastSwitchedOnTalksAndLeavingEitherHidesTheButton) {
    // In steps of 10 the first zone covers 260 to 340 and the second 310 to 390, so they overlap
    // from 310 to 340. At 350 the hero is still in the second, yet leaving the first hides the
    // button.
    enterWalk(200, plat::Json::parse(R"([{"x": 300, "text": "first"}, {"x": 350, "text": "second"}])"));
    steps("right", 10);  // 300: first only
    EXPECT_EQ(ui().eventOptions()->text[0], "first");
    steps("right", 1);  // 310: both zones; the second switched on last
    EXPECT_EQ(ui().eventOptions()->text[0], "second");
    steps("right", 3);  // 340: still in both
    EXPECT_TRUE(talkShown());
    steps("right", 1);  // 350: out of the first
    EXPECT_FALSE(talkShown());
}

TEST_F(Walk, TheTriggerKeyPlaysTheNextScriptOneFrameLater) {
    enterWalk(200, plat::Json::parse(R"([{"x": 210, "text": "go", "setTrigger": "key"}])"), 6, kResultSceneName);
    walker().move("right");
    touchObject(*ui().talkButton());
    // The touch is away from the buttons and closes the one-line talk. No frame runs between it
    // and the check, which therefore sees the walkable scene still current.
    runtime.input().touch(plat::TouchPhase::Began, 5, 635);
    runtime.input().touch(plat::TouchPhase::Ended, 5, 635);
    EXPECT_NE(dynamic_cast<ControlScene*>(runtime.scenes().current()), nullptr);
    // The change to the next script needs frames to run, so module() is read after them.
    runtime.app().advanceFrames(1);
    runtime.app().advanceFrames(1);
    EventModule& next = module();
    // The scene id, the return scene and its options were given to the walk and must arrive
    // unchanged in the next script.
    EXPECT_EQ(next.sceneId(), 6);
    EXPECT_EQ(next.returnScene(), kResultSceneName);
    EXPECT_EQ(next.returnSceneOptions(), (plat::Json{{"params", {{"gold", 3}}}}));
    EXPECT_EQ(next.getObjByTag("n").kind, EventObjectKind::Pic);
    EXPECT_EQ(count("refreshIfShowedEvent"), 0);
}

TEST_F(Walk, SkipGoesOnAsTheKeyOrLeavesTheFirstTwoForTheirScreens) {
    struct Case {
        plat::Json id;
        std::optional<std::string> returnScene;
        const char* expected;  // nothing: the next script plays
    } cases[] = {
        {6, kResultSceneName, nullptr},
        {2, std::nullopt, "enter scene.villagescene.villagescene {}"},
        // The walkable stage's module knows no return scene, so a hideout replay leaves for the title.
        {1, kHideoutSceneName, "enter scene.titlescene.titlescene {}"},
    };
    for (const Case& c : cases) {
        // trace.back() must come from this round, so the entries of the previous one are dropped.
        trace.clear();
        enterWalk(200, plat::Json::array(), c.id, c.returnScene);
        touchObject(*control().module()->skipButton().pauseButton());
        // Skip asks first, and nothing happens until the popup is answered with yes.
        touchObject(*globals().popup->yesButton());
        settle(100);
        if (c.expected) {
            ASSERT_FALSE(trace.empty()) << c.id;
            EXPECT_EQ(trace.back(), c.expected);
        } else {
            EXPECT_EQ(module().getObjByTag("n").kind, EventObjectKind::Pic);
        }
    }
}

TEST_F(Walk, HoldingAnArrowWalksAStepAFrameAndLeavingEndsTheWalk) {
    enterWalk(200, plat::Json::array());
    press(plat::TouchPhase::Began, *ui().rightButton());
    runtime.app().advanceFrames(5);
    // Five frames should give about four steps, 200 + 40 = 240; the tolerance allows one step more
    // or less.
    EXPECT_NEAR(walker().pcPosX(), 240, 10.01);
    press(plat::TouchPhase::Ended, *ui().rightButton());
    // The position at release is the base: further frames must add nothing to it.
    const double stopped = walker().pcPosX();
    runtime.app().advanceFrames(5);
    EXPECT_DOUBLE_EQ(walker().pcPosX(), stopped);
    EXPECT_EQ(control().module()->getObjByTag("pc").pc->figure().figureAction(), "standRight");

    press(plat::TouchPhase::Began, *ui().leftButton());
    runtime.app().advanceFrames(2);
    EXPECT_TRUE(walker().walking());
    // The left arrow is still held, so the walk is under way when its scene is left.
    runtime.scenes().gotoScene("dev.named");
    runtime.app().advanceFrames(5);  // the step timer ended with the walker
    EXPECT_EQ(runtime.app().timers().activeCount() < 50, true);
}

TEST_F(Walk, ASettingWithoutItsBackgroundOrHeroOrTalksFails) {
    // This setting has a background but no hero, and the failure comes out of gotoScene() itself.
    writeScripts({{"w", scriptText({{"init", "bg", "{'parallax':'graveyard'}"}})}, {"ev", "[]"}});
    plat::Json params = {{"setting", "w"}, {"left", 0},        {"right", 2000},
                         {"events", "ev"}, {"nextScene", "n"}, {"sceneId", 6}};
    EXPECT_THROW(runtime.scenes().gotoScene(kControlSceneName, params), plat::ScriptError);
    // Now the setting is complete, but the events are an object where a list is needed.
    writeScripts({{"w", scriptText({{"init", "bg", "{'parallax':'graveyard'}"}, {"init", "pc", "{'pc':'zuzur'}"}})},
                  {"ev", "{}"}});
    EXPECT_THROW(runtime.scenes().gotoScene(kControlSceneName, params), plat::ScriptError);
}

}  // namespace
}  // namespace ov
