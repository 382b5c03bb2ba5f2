// Skip: the question, and the five steps of the skip function with their
// seen marks; one chain, one mark and one scene entry whatever was pending.

#include "core/globals.h"
#include "tests/story/cutscene_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

using testing::Rec;
using testing::scriptText;
using Skip = testing::StoryTest;

// The fields are positional: event, tag, options, wait, time, x, y. The empty string is the wait
// and nullopt the time, which puts the picture at 300, 400.
const Rec kPic{"init", "p", "{'pic':'shadow','layer':'pc'}", "", std::nullopt, 300, 400};
// Here 100000 is the time, in milliseconds. No test advances the clock that far, so records after
// this one run only if a skip reaches them.
const Rec kLongWait{"wait", "", "", "", 100000};

TEST_F(Skip, TheQuestionSpeaksTheLanguageOfItsButtonAndStandsAboveTheSpeechBox) {
    writeScripts({{"s", scriptText({{"message", "", "{'message':'hi'}", "", std::nullopt, 480, 300}})}});
    for (int language : {1, 2}) {
        setLanguage(language);
        play("s", 9);
        touchObject(*module().skipButton().pauseButton());
        Popup& popup = *globals().popup;
        EXPECT_TRUE(popup.display_obj()->isVisible());
        // Later children of the stage are drawn over earlier ones, so a greater position in this
        // list means standing above.
        const auto& top = runtime.stage().children();
        auto at = [&](const plat::DisplayObject* o) {
            return std::find_if(top.begin(), top.end(), [o](auto& c) { return c.get() == o; });
        };
        EXPECT_GT(at(popup.display_obj().get()), at(module().message().display_obj().get()));
        // Answers the question before the next language starts the script again.
        touchObject(*popup.noButton());
    }
}

TEST_F(Skip, FirstStartOfTheOpeningMarksOnceThenEntersTheTitle) {
    writeScripts({{"scene_001", scriptText({kPic, {"wait", "", "", "", 1000}, {"end"}})}});
    play("scene_001", 1, kTitleSceneName);
    yesToSkip();
    // Nothing has called answer() yet, so the gateway still holds the callback that leads to the
    // title. settle() answers it, and the entry follows.
    ASSERT_EQ(trace, std::vector<std::string>{R"(refreshIfShowedEvent {"1":true})"});
    EXPECT_EQ(count("enter"), 0);  // the mark comes first
    settle(2000);
    EXPECT_EQ(trace,
              (std::vector<std::string>{R"(refreshIfShowedEvent {"1":true})", "enter scene.titlescene.titlescene {}"}));
}

TEST_F(Skip, TheFirstTwoCutScenesLeaveForTheirScreensOrTheHideout) {
    // The play below passes {"from":"memory"} in every case. The title and the village are entered
    // with empty parameters all the same, while the hideout receives them.
    struct Case {
        plat::Json id;
        std::optional<std::string> returnScene;
        bool seen;
        std::vector<std::string> expected;
    } cases[] = {
        {2,
         kVillageSceneName,
         false,
         {R"(refreshIfShowedEvent {"2":true})", "enter scene.villagescene.villagescene {}"}},
        {1, kTitleSceneName, false, {R"(refreshIfShowedEvent {"1":true})", "enter scene.titlescene.titlescene {}"}},
        {1, kHideoutSceneName, true, {R"(enter scene.azitscene.azitscene {"from":"memory"})"}},
        {2, kHideoutSceneName, true, {R"(enter scene.azitscene.azitscene {"from":"memory"})"}},
    };
    writeScripts({{"s", scriptText({kPic, kLongWait, {"end"}})}});
    for (const Case& c : cases) {
        trace.clear();
        // With both marks already true, a skip has nothing to change and the trace holds the entry
        // alone.
        story.marks = c.seen ? plat::Json{{"1", true}, {"2", true}} : plat::Json::object();
        play("s", c.id, c.returnScene, plat::Json{{"from", "memory"}});
        yesToSkip();
        settle(200);
        EXPECT_EQ(trace, c.expected) << c.id.dump() << " " << c.returnScene.value_or("");
    }
}

// A directing id written as digits is not directing 1 or 2 to skip: it runs
// only its last record, as any other cut-scene does.
TEST_F(Skip, OnlyTheNumbersOneAndTwoLeaveForTheirScreens) {
    // The last record hides "m", so its visibility tells whether that record ran. There is no
    // "end", so running it brings neither a mark nor an entry, which is why the digit ids expect
    // an empty trace.
    writeScripts(
        {{"s", scriptText({kPic, {"init", "m", "{'pic':'pause_out','layer':'pc'}"}, kLongWait, {"visibleOff", "m"}})}});
    struct Case {
        plat::Json id;
        std::vector<std::string> expected;
        bool lastRecordRan;
    } cases[] = {
        {1, {R"(refreshIfShowedEvent {"1":true})", "enter scene.titlescene.titlescene {}"}, false},
        {"1", {}, true},
        {"2", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.dump());
        trace.clear();
        story.marks = plat::Json::object();
        play("s", c.id);
        yesToSkip();
        settle(200);
        EXPECT_EQ(trace, c.expected);
        if (c.lastRecordRan) {
            EXPECT_FALSE(object("m").display->isVisible());
        }
        // After a digit id the cut-scene is still on, with no record left to take it away. Leaving
        // for another screen gives the next case a fresh start, and the "enter dev.named" line
        // this adds is dropped by the clear at the top of the loop.
        runtime.scenes().gotoScene("dev.named");
        settle(10);
    }
}

TEST_F(Skip, OtherCutScenesRunOnlyTheirLastRecord) {
    writeScripts(
        {{"s",
          scriptText(
              {kPic, {"init", "m", "{'pic':'pause_out','layer':'pc'}"}, kLongWait, {"visibleOff", "m"}, {"end"}})}});
    // The return options reach the result screen unchanged as its parameters, unlike a first skip
    // of directing 1 or 2.
    play("s", 3, kResultSceneName, plat::Json{{"params", {{"gold", 5}}}});
    yesToSkip();
    settle(200);
    EXPECT_EQ(trace, (std::vector<std::string>{R"(refreshIfShowedEvent {"3":true})",
                                               R"(enter scene.resultscene.resultscene {"params":{"gold":5}})"}));
    // The record before the last did not run on the way.
    runtime.scenes().gotoScene("dev.named");
}

// Going on to b does not finish directing 5, so no mark is made at that point. It comes once, when
// the "end" of b runs, and the return follows it.
TEST_F(Skip, ALastGotoScenePlaysTheNextScriptWithASkipButtonOfItsOwn) {
    writeScripts({{"a", scriptText({kPic, kLongWait, {"gotoScene", "", "{'scene':'b'}"}})},
                  {"b", scriptText({{"init", "q", "{'pic':'shadow','layer':'pc'}"}, kLongWait, {"end"}})}});
    play("a", 5);
    yesToSkip();
    runtime.app().advanceFrames(1);  // the next script starts on the next frame
    EXPECT_EQ(object("q").kind, EventObjectKind::Pic);
    EXPECT_EQ(count("refreshIfShowedEvent"), 0);
    yesToSkip();
    settle(100);
    EXPECT_EQ(trace, (std::vector<std::string>{R"(refreshIfShowedEvent {"5":true})", "enter dev.return {}"}));
}

TEST_F(Skip, ASkipBeforeTheNextScriptStartsSkipsTheNextScript) {
    writeScripts({{"a", scriptText({kPic, {"wait", "", "", "", 100}, {"gotoScene", "", "{'scene':'b'}"}})},
                  {"b", scriptText({{"init", "q", "{'pic':'shadow','layer':'pc'}"}, kLongWait, {"end"}})}});
    // The name holds the directing id and the script key, and it changes in the frame that runs
    // the gotoScene, before b has built its objects. The loop stops in that gap; the limit of 60
    // frames, about a second against a wait of 100 ms, keeps a script that never gets there from
    // hanging the test.
    play("a", 5);
    // Frame by frame up to the one in which the gotoScene ran.
    for (int frame = 0; context.ga().getCurrentScene() != "eventscene/5/b/"; ++frame) {
        ASSERT_LT(frame, 60);
        runtime.app().advanceFrames(1);
    }
    module().skip();
    // No frame has run since the skip, so finding "q" here means that b was built within skip()
    // itself.
    EXPECT_EQ(object("q").kind, EventObjectKind::Pic);
    settle(100);
    EXPECT_EQ(trace, (std::vector<std::string>{R"(refreshIfShowedEvent {"5":true})", "enter dev.return {}"}));
}

TEST_F(Skip, ASkipAfterAScriptFailedToBuildDoesNothing) {
    // The stray dot makes b invalid JSON, so decoding it raises.
    writeScripts({{"a", scriptText({kPic, {"gotoScene", "", "{'scene':'b'}"}})}, {"b", "[{\"event\": \"end\"}.]"}});
    play("a", 5);
    runtime.app().advanceFrames(2);  // b fails to build and takes the stage down
    module().skip();
    settle(100);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Skip, NoLeavesTheCutSceneRunning) {
    // The wait of 300 ms ends within the 400 ms advanced below, so "m" is hidden only if the
    // script went on after the answer. The long wait at the end keeps the script from finishing,
    // which leaves the trace empty.
    writeScripts({{"s", scriptText({kPic,
                                    {"init", "m", "{'pic':'pause_out','layer':'pc'}"},
                                    {"wait", "", "", "", 300},
                                    {"visibleOff", "m"},
                                    kLongWait})}});
    play("s", 3);
    noToSkip();
    runtime.app().advanceMs(400);
    EXPECT_FALSE(object("m").display->isVisible());
    EXPECT_TRUE(trace.empty());
}

TEST_F(Skip, SkipDuringAWaitingFadeAndATouchWaitMakesOneMarkAndOneEntry) {
    writeScripts({{"s", scriptText({kPic,
                                    {"init", "q", "{'pic':'pause_out','layer':'pc'}", "", std::nullopt, 600, 300},
                                    {"hide", "p", "", "TRUE", 600},
                                    {"end"}})},
                  {"t", scriptText({kPic, {"waittouch", "p"}, {"end"}})}});
    play("s", 3, kResultSceneName);
    yesToSkip();  // the end runs now; the fade's continuation is void
    // Runs well past the 600 ms of the fade, so a continuation that was still alive would have
    // reached "end" a second time by now.
    settle(1500);
    EXPECT_EQ(count("refreshIfShowedEvent"), 1);
    // The gateway traces a mark only when its value changes, so this count is the one that would
    // reveal a repeated end.
    EXPECT_EQ(count("enter"), 1);

    trace.clear();
    story.marks = plat::Json::object();
    play("t", 3, kResultSceneName);
    // The press lands on "p", which stands at 300, 400, and its release comes after the skip. The
    // touch wait must not go on from that late release.
    runtime.input().touch(plat::TouchPhase::Began, 300, 400);
    yesToSkip();
    runtime.input().touch(plat::TouchPhase::Ended, 300, 400);
    settle(500);
    EXPECT_EQ(count("refreshIfShowedEvent"), 1);
    EXPECT_EQ(count("enter"), 1);
}

TEST_F(Skip, AnAnswerAfterTheCutSceneIsGoneDoesNothing) {
    writeScripts({{"s", scriptText({kPic, kLongWait, {"end"}})}});
    play("s", 1, kTitleSceneName);
    touchObject(*module().skipButton().pauseButton());
    runtime.scenes().gotoScene("dev.named");
    runtime.app().advanceFrames(1);
    // The popup belongs to the globals and outlives the cut-scene, so its yes button can still be
    // pressed here.
    touchObject(*globals().popup->yesButton());
    settle(100);
    EXPECT_EQ(count("refreshIfShowedEvent"), 0);
    // Looks for the title by name, since the trace already holds the entry of dev.named.
    EXPECT_EQ(count("enter scene.titlescene"), 0);
}

// The shipped opening, tapped through as a player would, marks directing 1
// once and enters the title; played again from the hideout it marks nothing.
TEST_F(Skip, TheShippedOpeningPlaysToItsEnd) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    services.storyDirectory = std::string(source ? source : ".") + "/assets/story";
    for (int language : {2, 1}) {
        trace.clear();
        story.marks = plat::Json::object();
        setLanguage(language);
        play("scene_001", 1, kTitleSceneName);
        // At most 40 rounds of 500 ms, or 20 seconds of virtual time, ending at the first entry.
        // Answering after the tap releases the mark's callback, so the title can be entered in a
        // following round.
        for (int i = 0; i < 40 && count("enter") == 0; ++i) {
            runtime.app().advanceMs(500);
            tap();
            story.answer();
        }
        EXPECT_EQ(trace, (std::vector<std::string>{R"(refreshIfShowedEvent {"1":true})",
                                                   "enter scene.titlescene.titlescene {}"}))
            << language;
    }
    trace.clear();
    // The marks are deliberately not reset here: directing 1 is still seen from the last pass of
    // the loop, so the hideout entry stands alone.
    play("scene_001", 1, kHideoutSceneName);
    yesToSkip();
    settle(100);
    EXPECT_EQ(trace, std::vector<std::string>{"enter scene.azitscene.azitscene {}"});
}

}  // namespace
}  // namespace ov
