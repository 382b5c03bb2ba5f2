// The interpreter: what each command does and when the run goes on, the
// leaving commands with their marks and scene entries, and hideout replays.

#include "core/services/soundtrack.h"
#include "tests/story/cutscene_fixture.h"

namespace ov {
namespace {

using testing::Rec;
using testing::scriptText;
using Commands = testing::StoryTest;

// Plays short scripts through the module and looks at the objects, the speech box, the sound and
// the trace of calls they leave behind. Many scripts share one pattern: this picture as the
// subject, kMarker, the command under test, then kReached. The marker stays visible for as long as
// the command holds the run and vanishes once the run goes on. A long wait at the end, where there
// is one, parks the run so that the state can be examined.
const Rec kPic{"init", "p", "{'pic':'shadow','layer':'pc'}", "", std::nullopt, 300, 400};
// Needs an init before kReached in the same script, since kReached looks the marker up by its tag
// "m".
const Rec kMarker{"init", "m", "{'pic':'pause_out','layer':'pc'}", "", std::nullopt, 10, 10};
// Hides the marker at once: shows when the run reached it.
const Rec kReached{"visibleOff", "m"};

// After 200 ms a 400 ms fade is at 0.5 in either direction, and a 1000 ms hide has gone from 1 to
// 0.8. The wait field decides only whether the following record has run by then; the fade itself
// is the same.
TEST_F(Commands, FadesTweenOpacityAndWaitOnlyWhenTold) {
    struct Case {
        const char* event;
        const char* wait;
        double time;
        double alphaHalfway;
        bool reachedHalfway;
    } cases[] = {
        {"show", "", 400, 0.5, true},
        {"show", "TRUE", 400, 0.5, false},
        {"hide", "TRUE", 400, 0.5, false},
        {"hide", "", 1000, 0.8, true},
    };
    for (const Case& c : cases) {
        Rec pic = kPic;
        // A show starts from alpha 0 and a hide from 1, so that there is something to fade. The
        // std::string makes the comparison one of text rather than of pointers.
        pic.options =
            std::string("{'pic':'shadow','layer':'pc','alpha':") + (c.event == std::string("show") ? "0" : "1") + "}";
        writeScripts(
            {{"s",
              scriptText({pic, kMarker, {c.event, "p", "", c.wait, c.time}, kReached, {"wait", "", "", "", 99999}})}});
        play("s");
        runtime.app().advanceMs(200);
        EXPECT_NEAR(object("p").display->alpha(), c.alphaHalfway, 0.06) << c.event << c.wait;
        EXPECT_EQ(!object("m").display->isVisible(), c.reachedHalfway) << c.event << c.wait;
        // Another full duration takes the time past the end of the fade, so the waiting cases must
        // have gone on as well.
        runtime.app().advanceMs(c.time);
        EXPECT_FALSE(object("m").display->isVisible()) << c.event << c.wait;
    }
}

// A message holds the run until it is tapped, but it must not hold the tweens already started. At
// 300 ms of 1000 the alpha should be near 0.3; the wide bounds only rule out a fade that was
// stopped at its start or jumped to its end.
TEST_F(Commands, AFadeGoesOnUnderTheMessageThatFollowsIt) {
    writeScripts({{"s", scriptText({{"init", "p", "{'pic':'shadow','layer':'pc','alpha':0}"},
                                    {"show", "p", "", "", 1000},
                                    {"message", "", "{'message':'hello','width':200}", "", std::nullopt, 480, 300}})}});
    play("s");
    runtime.app().advanceMs(300);
    EXPECT_TRUE(module().message().display_obj()->isVisible());
    EXPECT_EQ(module().message().messageText()->text(), "hello");
    EXPECT_GT(object("p").display->alpha(), 0.1);
    EXPECT_LT(object("p").display->alpha(), 0.9);
}

// The shadow stands adjustY below its owner: 400 + 30 = 430 at first. The move goes from 300, 400
// to 500, 300, so halfway the picture is at x 400 and the shadow at 350 + 30 = 380, and at the end
// the shadow is at 300 + 30 = 330.
TEST_F(Commands, AWaitingMoveCarriesTheShadowAndGoesOnOnceWhenBothArrive) {
    writeScripts({{"s", scriptText({kPic,
                                    kMarker,
                                    {"init", "sh", "{'shadow':'p','adjustY':30}"},
                                    {"transition", "p", "", "TRUE", 400, 500, 300},
                                    kReached,
                                    {"visibleOn", "m"},
                                    {"wait", "", "", "", 99999}})}});
    play("s");
    EXPECT_NEAR(object("sh").display->y(), 430, 5);
    runtime.app().advanceMs(200);
    EXPECT_NEAR(object("p").display->x(), 400, 10);
    EXPECT_NEAR(object("sh").display->y(), 380, 10);
    EXPECT_TRUE(object("m").display->isVisible());
    runtime.app().advanceMs(250);
    EXPECT_DOUBLE_EQ(object("p").display->x(), 500);
    EXPECT_DOUBLE_EQ(object("sh").display->x(), 500);
    EXPECT_DOUBLE_EQ(object("sh").display->y(), 330);
    EXPECT_TRUE(object("m").display->isVisible());  // off, then on again: the next records ran once
}

// The shadow's target height is worked out from the y of the move, so a move that gives only x is
// refused when the owner has a shadow. The error comes out of play itself, because the run reaches
// the record at once.
TEST_F(Commands, AMoveOfAnObjectWithAShadowNeedsY) {
    writeScripts(
        {{"s",
          scriptText({kPic, {"init", "sh", "{'shadow':'p','adjustY':30}"}, {"transition", "p", "", "", 400, 500}})}});
    EXPECT_THROW(play("s"), plat::ScriptError);
}

// Without a position in the record, the box takes the x of the tagged object and stands 200 above
// its y: 400 - 200 = 200 for the picture. With no tag the anchor counts as 0, 0, which gives -200.
// A given x replaces only the x, and a given y is used as it is, without the 200.
TEST_F(Commands, TheSpeechBoxStandsByItsAnchor) {
    struct Case {
        Rec message;
        double x, y;
    } cases[] = {
        {{"message", "", "{'message':'a'}"}, 0, -200},
        {{"message", "p", "{'message':'a'}"}, 300, 200},
        {{"message", "p", "{'message':'a'}", "", std::nullopt, 111}, 111, 200},
        {{"message", "pc", "{'message':'a'}", "", std::nullopt, 400, 150}, 400, 150},
    };
    for (const Case& c : cases) {
        writeScripts(
            {{"s", scriptText({kPic, {"init", "pc", "{'pc':'zuzur'}", "", std::nullopt, 200, 380}, c.message})}});
        play("s");
        EXPECT_DOUBLE_EQ(module().message().messageText()->x(), c.x) << c.message.tag;
        EXPECT_DOUBLE_EQ(module().message().messageText()->y(), c.y) << c.message.tag;
    }
    // The hero has no anchor of its own.
    writeScripts({{"s", scriptText({{"init", "pc", "{'pc':'zuzur'}"}, {"message", "pc", "{'message':'a'}"}})}});
    EXPECT_THROW(play("s"), plat::ScriptError);
}

// Each tap turns one page, and only the third, which closes the last page, lets the run go on to
// kReached. When the records run out without a leaving command, the box closes but no scene is
// entered and nothing is marked as seen.
TEST_F(Commands, ThreePagesGoOnAfterTheThirdTapAndALastMessageLeavesTheStageStanding) {
    writeScripts({{"s", scriptText({kPic,
                                    kMarker,
                                    {"message", "", "{'message':['one','two','three']}", "", std::nullopt, 480, 300},
                                    kReached,
                                    {"message", "", "{'message':'last'}", "", std::nullopt, 480, 300}})}});
    play("s");
    tap();
    tap();
    EXPECT_EQ(module().message().messageText()->text(), "three");
    EXPECT_TRUE(object("m").display->isVisible());
    tap();
    EXPECT_FALSE(object("m").display->isVisible());
    EXPECT_EQ(module().message().messageText()->text(), "last");
    tap();
    EXPECT_FALSE(module().message().display_obj()->isVisible());
    settle(500);
    EXPECT_EQ(count("enter"), 0);
    EXPECT_EQ(count("refreshIfShowedEvent"), 0);
}

// The two checks stand at 450 and 550 ms, on either side of the 500 ms wait. A wait with no time
// is an error, not a wait of zero.
TEST_F(Commands, WaitWaitsItsTimeAndNeedsOne) {
    writeScripts({{"s", scriptText({kMarker, {"wait", "", "", "", 500}, kReached})}});
    play("s");
    runtime.app().advanceMs(450);
    EXPECT_TRUE(object("m").display->isVisible());
    runtime.app().advanceMs(100);
    EXPECT_FALSE(object("m").display->isVisible());
    writeScripts({{"s", scriptText({{"wait"}})}});
    EXPECT_THROW(play("s"), plat::ScriptError);
}

// The three kinds of object take the same command in different ways. The skeleton's
// "std_smile_left" is split into the sequence "std_smile" and a flip of false, the sprite takes
// its sequence name as it is along with the xScale, and the hero's "hyper" plays as "hyper2". Only
// the skeleton's record waits, so the other two are already playing when the run stops there.
TEST_F(Commands, SetAnimationPlaysTheActionAndWithWaitGoesOnAfterTheFirstPass) {
    writeScripts({{"s", scriptText({kMarker,
                                    {"init", "z", "{'skeleton':'zion','layer':'pc'}", "", std::nullopt, 500, 400},
                                    {"init", "d", "{'sprite':'dee','layer':'pc'}"},
                                    {"init", "pc", "{'pc':'zuzur'}", "", std::nullopt, 200, 380},
                                    {"setAnimation", "d", "{'sequence':'crossarms1','xScale':-1}"},
                                    {"setAnimation", "pc", "{'sequence':'hyper'}"},
                                    {"setAnimation", "z", "{'sequence':'std_smile_left'}", "TRUE"},
                                    kReached})}});
    play("s");
    auto& zion = *object("z").skeleton->spine();
    EXPECT_EQ(zion.sequenceOptions()->name, "std_smile");
    EXPECT_EQ(zion.sequenceOptions()->flip, false);
    EXPECT_EQ(zion.playScale(), 1);
    EXPECT_EQ(object("d").sprite->sequence(), "crossarms1");
    EXPECT_TRUE(object("d").sprite->isPlaying());
    EXPECT_EQ(object("d").sprite->xScale(), -1);
    auto& hero = *object("pc").pc->image()->spine();
    EXPECT_EQ(hero.sequenceOptions()->name, "hyper2");
    EXPECT_EQ(hero.playScale(), 1);  // at normal speed, not the entry's 5/6
    EXPECT_TRUE(object("m").display->isVisible());
    runtime.app().advanceMs(1500);  // the placeholder std_smile lasts 1 s
    EXPECT_FALSE(object("m").display->isVisible());

    // A name the skeleton does not have stops the module instead of leaving the old animation
    // running.
    writeScripts({{"s", scriptText({{"init", "z", "{'skeleton':'zion','layer':'pc'}"},
                                    {"setAnimation", "z", "{'sequence':'fly'}"}})}});
    EXPECT_THROW(play("s"), plat::ScriptError);
}

// Attaching takes the picture out of the layer it was made in and puts it under "enemy_front", at
// the record's position 600, 420 instead of its own 300, 400. From then on it follows background
// layer 1, so a scroll of 200 brings it to about 600 - 200 = 400.
TEST_F(Commands, ScrollMovesTheBackgroundAndItsAttachedObjects) {
    writeScripts({{"s", scriptText({{"init", "bg", "{'parallax':'graveyard'}"},
                                    kPic,
                                    kMarker,
                                    {"addObjectToBg", "p", "{'bgTag':'bg','followLayer':1,'layerSetter':'enemy_front'}",
                                     "", std::nullopt, 600, 420},
                                    {"scroll", "bg", "", "TRUE", 500, 200},
                                    kReached})}});
    play("s");
    EXPECT_NEAR(object("p").display->x(), 600, 10);
    EXPECT_EQ(object("p").display->parent(), module().layers()->getLayer("enemy_front").get());
    EXPECT_TRUE(object("m").display->isVisible());
    runtime.app().advanceMs(700);
    EXPECT_NEAR(object("p").display->x(), 400, 15);  // whole-point steps
    EXPECT_FALSE(object("m").display->isVisible());
}

// A missing file and a name with a path are both passed over without an error, and the run reaches
// the marker. "../se/drum.wav" would lead to a file that exists, so the single entry in the played
// list shows that the path is refused, not cut down to its base name.
TEST_F(Commands, MusicAndSoundsComeFromTheirFoldersByBareName) {
    writeScripts({{"s", scriptText({{"bgmStart", "", "{'filename':'Journey.mp3'}"},
                                    {"bgmStart", "", "{'filename':'Journey.mp3'}"},
                                    {"sfxPlay", "", "{'filename':'drum.wav'}"},
                                    {"sfxPlay", "", "{'filename':'not_in_the_set.wav'}"},
                                    {"sfxPlay", "", "{'filename':'../se/drum.wav'}"},
                                    {"bgmStart", "", "{'filename':'../../etc/passwd'}"},
                                    kMarker,
                                    kReached})}});
    play("s");
    const std::string art = runtime.device().documentsDirectory();
    EXPECT_EQ(sound->music, std::vector<std::string>{art + "/bgm/Journey.mp3"});  // the same track goes on
    EXPECT_EQ(sound->played, std::vector<std::string>{art + "/se/drum.wav"});
    EXPECT_FALSE(object("m").display->isVisible());
    writeScripts({{"s", scriptText({{"bgmStop"}})}});
    play("s");
    EXPECT_FALSE(sound->musicOn);
}

// visibleOff works on pictures and skeletons alike, through the display object they have in
// common. The status record sets the walking speed and the status action together.
TEST_F(Commands, VisibilityAndHeroStatus) {
    writeScripts({{"s", scriptText({kPic,
                                    {"init", "z", "{'skeleton':'zion','layer':'pc'}"},
                                    {"init", "pc", "{'pc':'zuzur'}", "", std::nullopt, 200, 380},
                                    {"visibleOff", "p"},
                                    {"visibleOff", "z"},
                                    {"setPcStatus", "pc", "{'status':'hurt','speed':4}"}})}});
    play("s");
    EXPECT_FALSE(object("p").display->isVisible());
    EXPECT_FALSE(object("z").display->isVisible());
    EXPECT_EQ(object("pc").pc->figure().getWalkSpeed(), 4);
    EXPECT_EQ(object("pc").pc->figure().currentStatusActionT(), "hurt");
}

// waitfortouch shows an arrow 150 above the object (400 - 150 = 250), while waittouch waits
// without one: the arrow is hidden once the first wait is over, although the second is already
// running.
TEST_F(Commands, TouchWaitsGoOnOnceWhenTheObjectIsReleased) {
    writeScripts({{"s", scriptText({kPic,
                                    kMarker,
                                    {"waitfortouch", "p"},
                                    kReached,
                                    {"visibleOn", "m"},
                                    {"waittouch", "p"},
                                    {"visibleOff", "m"}})}});
    play("s");
    EventModule& m = module();
    EXPECT_TRUE(m.arrow()->isVisible());
    EXPECT_DOUBLE_EQ(m.arrow()->x(), 300);
    EXPECT_DOUBLE_EQ(m.arrow()->y(), 250);
    runtime.app().advanceMs(500);
    EXPECT_LT(m.arrow()->alpha(), 0.1);  // there and back within every second
    runtime.app().advanceMs(500);
    EXPECT_GT(m.arrow()->alpha(), 0.9);
    tap();  // elsewhere: nothing
    EXPECT_TRUE(m.arrow()->isVisible());
    runtime.input().touch(plat::TouchPhase::Began, 300, 400);
    // The object is dimmed to half while it is held and gets its full alpha back on release.
    EXPECT_DOUBLE_EQ(object("p").display->alpha(), 0.5);
    runtime.input().touch(plat::TouchPhase::Ended, 600, 100);  // released anywhere: the object has the focus
    runtime.app().advanceFrames(1);
    EXPECT_DOUBLE_EQ(object("p").display->alpha(), 1);
    EXPECT_FALSE(m.arrow()->isVisible());
    EXPECT_TRUE(object("m").display->isVisible());  // off and on again, now waiting for the second touch
    touchAt(300, 400);
    EXPECT_FALSE(object("m").display->isVisible());
    touchAt(300, 400);  // the listener is gone
    EXPECT_FALSE(object("m").display->isVisible());
}

// Each record breaks one rule: an unknown command, an unknown tag, a message without text, a jump
// without a target, a status without a speed, a stage given under the wrong key, a fade of a
// background, an init of an unknown kind. The background and the hero are made first, so that "bg"
// and "pc" are known tags and the failure comes from the record itself.
TEST_F(Commands, UnknownCommandsTagsAndMissingOptionsStopTheModule) {
    const Rec cases[] = {
        {"dance"},
        {"show", "nobody"},
        {"message", ""},
        {"gotoScene", ""},
        {"setPcStatus", "pc", "{'status':'hurt'}"},
        {"gotoPlayScene", "", "{'stage':1}"},
        {"show", "bg"},
        {"init", "x", "{'colour':'red'}"},
    };
    for (const Rec& c : cases) {
        writeScripts(
            {{"s", scriptText({{"init", "bg", "{'parallax':'graveyard'}"}, {"init", "pc", "{'pc':'zuzur'}"}, c})}});
        EXPECT_THROW(play("s"), plat::ScriptError) << c.event << " " << c.tag;
    }
}

// The scroll would last 5000 ms and does not hold the run, so it is still under way when "end"
// comes, and leaving has to stop it. The mark goes out at once, but the return scene is entered
// only after the story service has answered and a frame has passed.
TEST_F(Commands, EndMarksThenEntersTheReturnSceneWithItsOptions) {
    writeScripts(
        {{"s",
          scriptText({{"init", "bg", "{'parallax':'graveyard'}"}, {"scroll", "bg", "", "", 5000, 3000}, {"end"}})}});
    play("s", 3, kResultSceneName, plat::Json{{"params", {{"exp", 10}}}});
    EXPECT_FALSE(module().bg()->isScrolling());
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], R"(refreshIfShowedEvent {"3":true})");
    story.answer();
    runtime.app().advanceFrames(1);
    EXPECT_EQ(trace.back(), R"(enter scene.resultscene.resultscene {"params":{"exp":10}})");
}

// The target is checked before the mark is sent, so a cut-scene that cannot be left is not
// recorded as seen. This covers a missing return scene, an unknown one, and an unknown name in
// gotoNamedScene.
TEST_F(Commands, LeavingWithNowhereToGoFailsBeforeAnyMark) {
    writeScripts({{"end", scriptText({{"end"}})},
                  {"named", scriptText({{"gotoNamedScene", "", "{'sceneName':'scene.nowhere'}"}})}});
    EXPECT_THROW(play("end", 3, std::nullopt), plat::ScriptError);
    EXPECT_THROW(play("end", 3, "scene.nowhere"), plat::ScriptError);
    EXPECT_THROW(play("named", 3), plat::ScriptError);
    EXPECT_EQ(count("refreshIfShowedEvent"), 0);
}

// Each leaving command is played twice with id 8. The first run marks it and goes where the
// command says. The second names the hideout as its return scene, and then all three commands lead
// back there with the given options; not even gotoPlayScene starts a stage.
TEST_F(Commands, LeavingCommandsFromAHideoutReplayReturnToTheHideout) {
    struct Case {
        Rec leave;
        const char* firstStart;  // the entry outside a replay
    } cases[] = {
        {{"end"}, "enter dev.return"},
        {{"gotoNamedScene", "", "{'sceneName':'dev.named'}"}, "enter dev.named {}"},
        {{"gotoPlayScene", "", "{'stageId':1001}"}, "startGame 1001"},
    };
    for (const Case& c : cases) {
        trace.clear();
        // The marks are emptied for each case, because the mark of the case before would keep the
        // first run from sending its own.
        story.marks = plat::Json::object();
        writeScripts({{"s", scriptText({c.leave})}});
        play("s", 8);
        settle(100);
        ASSERT_GE(trace.size(), 2u) << c.leave.event;
        EXPECT_EQ(trace[0], R"(refreshIfShowedEvent {"8":true})");
        // rfind with position 0 can match only at the start, so this is a prefix test and whatever
        // follows in the trace entry does not matter.
        EXPECT_EQ(trace[1].rfind(c.firstStart, 0), 0u) << trace[1];

        trace.clear();
        play("s", 8, kHideoutSceneName, plat::Json{{"show", "memory"}});
        settle(100);
        ASSERT_EQ(trace.size(), 1u) << c.leave.event;  // marked already: no call
        EXPECT_EQ(trace[0], R"(enter scene.azitscene.azitscene {"show":"memory"})");
    }
}

// Two calls run one after the other: startGame is not sent until the mark is answered, and the
// loading scene is not entered until startGame is answered. The rows and items in the entry come
// with the start of the stage, not from the script, which names only the stage id.
TEST_F(Commands, GotoPlaySceneMarksThenStartsTheStageThroughTheLoadingScene) {
    writeScripts({{"s", scriptText({{"gotoPlayScene", "", "{'stageId':1001}"}})}});
    play("s", 4, kResultSceneName);
    ASSERT_EQ(trace.size(), 1u);
    story.answer();
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1], "startGame 1001");
    story.answer();
    runtime.app().advanceFrames(1);
    EXPECT_EQ(
        trace.back(),
        R"(enter scene.loadingscene {"items":[31001],"nextScene":"scene.playscene.playscene","stageID":1001,"stageInfo":{"rows":3}})");

    // Seen before: only startGame.
    trace.clear();
    // The mark from the first run is still kept, so startGame goes out during play with no answer
    // to wait for.
    play("s", 4, kResultSceneName);
    EXPECT_EQ(trace, std::vector<std::string>{"startGame 1001"});
}

// The screen path already names script b when play returns, but b's objects exist only after the
// next frame. The whole trace is compared at the end, which shows one mark for the two scripts
// together and that it comes before the entry of the return scene handed on from a.
TEST_F(Commands, GotoSceneRebuildsWithTheSameIdAndReturnSceneAndMarksOnlyAtTheEnd) {
    writeScripts(
        {{"a", scriptText({kPic, {"gotoScene", "", "{'scene':'b'}"}})},
         {"b", scriptText({{"init", "q", "{'pic':'shadow','layer':'pc'}"}, {"wait", "", "", "", 100}, {"end"}})}});
    play("a", "12", "dev.return");
    EXPECT_EQ(context.ga().getCurrentScene(), "eventscene/12/b/");
    runtime.app().advanceFrames(1);  // the next script starts on the next frame
    EXPECT_EQ(object("q").kind, EventObjectKind::Pic);
    EXPECT_EQ(count("refreshIfShowedEvent"), 0);
    settle(300);
    EXPECT_EQ(trace, (std::vector<std::string>{R"(refreshIfShowedEvent {"12":true})", "enter dev.return {}"}));
}

// Scripts that name themselves or each other are a cut-scene that plays on:
// one round a frame, each on a stage of its own, on a stack that stays flat.
TEST_F(Commands, GotoSceneLoopsPlayOnRoundAfterRound) {
    const Rec toA{"gotoScene", "", "{'scene':'a'}"};
    const Rec toB{"gotoScene", "", "{'scene':'b'}"};
    const std::vector<std::vector<std::pair<std::string, std::vector<Rec>>>> loops = {
        {{"a", {kPic, toA}}},
        {{"a", {kPic, toB}}, {"b", {kPic, toA}}},
    };
    for (const auto& loop : loops) {
        std::map<std::string, std::string> scripts;
        for (const auto& [key, records] : loop) scripts[key] = scriptText(records);
        writeScripts(scripts);
        SCOPED_TRACE(loop.size());
        play("a", 7);
        // The script the last round went to, by its place in the loop.
        std::size_t next = 0;
        // play may already have gone some rounds, so the starting point is read from the screen
        // path. The assertion ends the search if the path names no script of this loop.
        while (context.ga().getCurrentScene() != "eventscene/7/" + loop[next].first + "/")
            ASSERT_LT(++next, loop.size());
        // Kept, so that no later stage can take an earlier one's address.
        std::vector<std::shared_ptr<plat::DisplayObject>> stages{object("p").display};
        // In the loop of two the expected script alternates; in the loop of one it stays the same,
        // and only the new display object shows that the stage was built again.
        for (int round = 1; round <= 60; ++round) {
            runtime.app().advanceFrames(1);
            next = (next + 1) % loop.size();
            ASSERT_EQ(context.ga().getCurrentScene(), "eventscene/7/" + loop[next].first + "/") << "round " << round;
            ASSERT_NE(object("p").display, stages.back()) << "round " << round;
            stages.push_back(object("p").display);
        }
        EXPECT_EQ(count("refreshIfShowedEvent"), 0);
        // These scripts have no end of their own, so another scene has to take over before the
        // next loop writes its scripts.
        runtime.scenes().gotoScene("dev.named");
        runtime.app().advanceFrames(1);
    }
}

// The command's options become the parameters of the walkable scene, while the id 6 comes from the
// running module. The path reported afterwards is built from the setting "w", and no mark is sent,
// since the cut-scene goes on there.
TEST_F(Commands, GotoControlSceneHandsOnItsOptionsAndMarksNothing) {
    writeScripts({{"s", scriptText({{"gotoControlScene", "",
                                     "{'setting':'w','left':0,'right':2000,'events':'ev','nextScene':'n'}"}})},
                  {"w", scriptText({{"init", "bg", "{'parallax':'graveyard'}"},
                                    {"init", "pc", "{'pc':'zuzur'}", "", std::nullopt, 200, 380}})},
                  {"ev", "[]"}});
    play("s", 6, kResultSceneName, plat::Json{{"params", {{"exp", 1}}}});
    runtime.app().advanceFrames(1);
    auto* control = dynamic_cast<ControlScene*>(runtime.scenes().current());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->module()->sceneId(), 6);
    // The walkable stage's module knows no return scene; the walker hands it on.
    EXPECT_FALSE(control->module()->returnScene());
    EXPECT_EQ(context.ga().getCurrentScene(), "eventscene/6/w/");
    EXPECT_EQ(count("refreshIfShowedEvent"), 0);
}

}  // namespace
}  // namespace ov
