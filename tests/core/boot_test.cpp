/*
 * Boots the game against a fake gateway, a recording audio backend and a virtual clock, and checks
 * what start, restart, unhandled errors and the back key do. bootGame sets up options, gateway and
 * error handling and then enters a scene; reStart goes back to the first scene without repeating
 * the gateway set-up. The back key tests skip bootGame and install just the key listener, then
 * push handlers on the stack in globals() and send key events through the app. Popup and Comm take
 * part when a test makes them live, because the key and the restart also depend on them.
 */
#include "core/ui/backbutton.h"
#include "core/globals.h"
#include "core/scenery/powerupanimation.h"
#include "core/ui/comm.h"
#include "core/initials.h"
#include "core/main.h"
#include "core/options.h"
#include "core/ui/popup.h"
#include "platform/net/fake_http_client.h"
#include "platform/storage/box.h"
#include "platform/widget/alert.h"
#include "tests/core/recording_audio.h"
#include "tests/core/ui_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

class BootTest : public testing::UiTest {
protected:
    void SetUp() override {
        runtime.setAudio(&audio);
        // Counts how often the first scene is built, which lets a test tell a re-entry from
        // staying on the scene.
        runtime.scenes().registerScene(kFirstScene, [this] {
            ++firstScenes;
            return std::make_unique<plat::Scene>();
        });
        runtime.scenes().registerScene("scene.other", [] { return std::make_unique<plat::Scene>(); });
    }
    // Runs after the test body, when a FakeHttpClient local to it is already destroyed, and before
    // the audio member goes. Clearing both keeps the runtime from holding dangling pointers.
    void TearDown() override {
        runtime.setAudio(nullptr);
        runtime.setHttp(nullptr);
    }
    // Sends the release, the phase the key acts on, and returns whether it was consumed.
    bool back() { return runtime.app().dispatchKey({"back", plat::KeyPhase::Up}); }
    // Puts a real popup and a real busy overlay into the globals. Tests that show the overlay or
    // expect the quit question must call it first.
    void livePopupAndComm() {
        globals().popup = std::make_shared<Popup>(context);
        globals().popup->initialize();
        globals().comm = std::make_shared<Comm>(context, powerUpAnimation);
        globals().comm->initialize();
    }

    plat::Audio audio{std::make_unique<testing::RecordingBackend>()};
    int firstScenes = 0;
};

TEST_F(BootTest, FirstStartWritesTheOptionsBeforeTheGatewayStartsAndEntersTheFirstScene) {
    bool savedBeforeGateway = false;
    // The hook runs inside the gateway's initialize. It opens the box anew from its path, so it
    // sees what was written to storage by then and not what the gateway's own box holds in memory.
    gateway.onInitialize = [&] {
        plat::Box reopened(gateway.getBox().path());
        savedBeforeGateway = reopened.get("options") == options::defaults();
    };
    bootGame(context);
    EXPECT_TRUE(savedBeforeGateway);
    EXPECT_EQ(gateway.calls, (std::vector<std::string>{"initialize", "setLanguage 2", "setServerLocation 3"}));
    EXPECT_EQ(runtime.scenes().currentName(), kFirstScene);
    // The font is the Korean one on entry although the language is 2.
    EXPECT_EQ(globals().SeoulHangangEB, "SeoulHangangEB");
    const auto& calls = runtime.device().recordedCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "idleTimer off"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "iconBadge 0"), calls.end());
}

TEST_F(BootTest, RestartBeforeLogInSkipsTheOverlayAndKeepsTheGlobals) {
    bootGame(context);
    globals().eventPopupChecker = 1;
    globals().holdBackButton = true;
    runtime.scenes().gotoScene("scene.other");
    // The globals are changed by hand before the restart to show what it touches:
    // eventPopupChecker keeps its 1, while holdBackButton is released so that the key works again.
    // firstScenes reaches 2, one from the boot and one from here.
    globals().reStart();
    EXPECT_EQ(runtime.scenes().currentName(), kFirstScene);
    EXPECT_EQ(firstScenes, 2);
    EXPECT_EQ(globals().eventPopupChecker, 1);
    EXPECT_FALSE(globals().holdBackButton);
    EXPECT_EQ(gateway.calls.size(), 3u);  // the set-up does not run again
}

TEST_F(BootTest, RestartHidesTheLiveOverlayWhateverItCounted) {
    bootGame(context);
    livePopupAndComm();
    globals().comm->show();
    // Shown twice, so one balanced hide would leave the overlay up; the restart has to end it
    // whatever the count is.
    globals().comm->show();
    globals().reStart();
    EXPECT_FALSE(globals().comm->ing());
}

// Errors raised in a timer callback reach the handler that bootGame installs. With BUILDMODE off,
// "boom" gives an alert and no request; with it on, "quiet" gives no new alert but one posted
// record with message and stack trace. The counter rises in both cases.
TEST_F(BootTest, UnhandledErrorsShowAnAlertUntilTheBuildModeSaysOtherwise) {
    plat::FakeHttpClient http(runtime.app());
    runtime.setHttp(&http);
    plat::AlertService alerts(runtime);
    bootGame(context);
    // The count may already be above zero from earlier errors, so the checks compare against this
    // starting value.
    const int before = unhandledErrorCount();
    runtime.app().performWithDelay(runtime.app().lifetime(), 1, [](const plat::TimerEvent&) { plat::raise("boom"); });
    runtime.app().advanceFrames(2);
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(unhandledErrorCount(), before + 1);
    EXPECT_EQ(alerts.topTitle(), "boom");
    EXPECT_TRUE(http.sent.empty());  // nothing is logged outside release builds

    globals().BUILDMODE = true;
    runtime.app().performWithDelay(runtime.app().lifetime(), 1, [](const plat::TimerEvent&) { plat::raise("quiet"); });
    runtime.app().advanceFrames(2);
    EXPECT_EQ(alerts.count(), 1);
    EXPECT_EQ(unhandledErrorCount(), before + 2) << "counted in release builds too";
    ASSERT_EQ(http.sent.size(), 1u);
    plat::Json record = plat::Json::parse(http.sent[0].request.body);
    EXPECT_EQ(record["errorMessage"]["message"], "quiet");
    EXPECT_TRUE(record["errorMessage"]["stackTrace"].is_string());
}

// Installs the back key listener without booting, so no scene is entered and the handler stack
// holds just what a test pushes.
class BackKeyTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        backbutton::initialize(context);
    }
};

// A release is consumed even when no handler runs: while the key is held back, while the overlay
// is busy, and with an empty stack. The count stays at 1 through the first two. A press down or
// another key is passed on unconsumed.
TEST_F(BackKeyTest, RunsTheHandlerUnlessBusyOrHeldAndConsumesEveryRelease) {
    int runs = 0;
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&] { ++runs; }));
    EXPECT_TRUE(back());
    EXPECT_EQ(runs, 1);
    // Before log-in the overlay is a placeholder: the key still works.
    globals().holdBackButton = true;
    EXPECT_TRUE(back());
    EXPECT_EQ(runs, 1);
    globals().holdBackButton = false;
    livePopupAndComm();
    globals().comm->show();
    EXPECT_TRUE(back());
    EXPECT_EQ(runs, 1);
    globals().comm->hide();
    screenKey.reset();
    EXPECT_TRUE(back());
    EXPECT_FALSE(runtime.app().dispatchKey({"back", plat::KeyPhase::Down}));
    EXPECT_FALSE(runtime.app().dispatchKey({"x", plat::KeyPhase::Up}));
}

TEST_F(BackKeyTest, TheLetterBActsOnlyInTheSimulator) {
    int runs = 0;
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&] { ++runs; }));
    EXPECT_FALSE(runtime.app().dispatchKey({"b", plat::KeyPhase::Up}));
    runtime.app().setSimulator(true);
    EXPECT_TRUE(runtime.app().dispatchKey({"b", plat::KeyPhase::Up}));
    EXPECT_EQ(runs, 1);
}

TEST_F(BackKeyTest, OnTheVillageTheKeyAsksToQuitAndAgainAnswersNo) {
    livePopupAndComm();
    BackKeyScope screenKey = globals().backKeys.push(BackHandler::exitGame());
    // The first release opens the question instead of quitting. The second one answers no: the
    // popup closes, the exit handler is on top again, and no exit has been requested.
    back();
    Popup& popup = *globals().popup;
    EXPECT_TRUE(popup.isShown());
    EXPECT_EQ(popup.subjectText()->text(), "잠시 쉴까요?");
    EXPECT_EQ(popup.mainText()->text(), "Ostravine 세계에서의\n모험을 잠시 쉬시겠습니까?");
    back();
    EXPECT_FALSE(popup.isShown());
    EXPECT_TRUE(globals().backKeys.top().isExit());
    EXPECT_FALSE(runtime.app().exitRequested());
}

TEST_F(BackKeyTest, YesOnTheQuitQuestionLeavesFiftyMillisecondsLater) {
    livePopupAndComm();
    BackKeyScope screenKey = globals().backKeys.push(BackHandler::exitGame());
    back();
    globals().popup->onYes();
    // Two frames are too few for the delayed exit; it is requested once 50 ms more have passed.
    runtime.app().advanceFrames(2);
    EXPECT_FALSE(runtime.app().exitRequested());
    runtime.app().advanceMs(50);
    EXPECT_TRUE(runtime.app().exitRequested());
}

TEST_F(BackKeyTest, AWindowFromAWindowPutsBackTheFirstWindowsHandler) {
    std::vector<std::string> log;
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&] { log.push_back("screen"); }));
    // Window A opens, then window B from it; each pushes and pops its own.
    BackKeyScope aKey = globals().backKeys.push(BackHandler([&] { log.push_back("A"); }));
    BackKeyScope bKey = globals().backKeys.push(BackHandler([&] { log.push_back("B"); }));
    back();
    // Ending B's scope uncovers A's handler without A pushing it again, so the second release logs
    // "A" and never reaches "screen".
    bKey.reset();  // B closes
    back();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace ov

namespace ov {
namespace {

TEST_F(BootTest, ADevelopmentStartEntersItsSceneInPlaceOfTheFirst) {
    bootGame(context, {}, "scene.other");
    EXPECT_EQ(runtime.scenes().currentName(), "scene.other");
    EXPECT_EQ(firstScenes, 0);
    // The development scene applies to the start alone; a restart goes to the regular first scene.
    globals().reStart();
    EXPECT_EQ(runtime.scenes().currentName(), kFirstScene);
}

// A development start skips the chooser, so it applies the stored choice over the defaults before its
// scene is made; the game's own start leaves that to the chooser.
class BootChoiceTest : public BootTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BootChoiceTest, OnlyADevelopmentStartAppliesTheStoredChoice) {
    const std::string scene = GetParam();
    // Stored before the boot, so that both kinds of start find a choice in the box and differ just
    // in whether they apply it.
    gateway.getBox().set("selectServer", plat::Json{{"language", kLanguageKorean}, {"server", kServerGlobal}});
    std::vector<int> whenEntered;
    // Replaces the fixture's factory for this scene. Reading the gateway inside the factory proves
    // that the choice was applied before the scene was made; a check after bootGame could not tell
    // the order.
    runtime.scenes().registerScene("scene.other", [this, &whenEntered] {
        whenEntered = {gateway.language, gateway.serverLocation};
        return std::make_unique<plat::Scene>();
    });
    bootGame(context, {}, scene);
    EXPECT_EQ(runtime.scenes().currentName(), scene);
    // In this case "scene.other" is not entered and whenEntered stays empty, so the gateway is
    // read directly and must still have the default language and server.
    if (scene == kFirstScene) {
        EXPECT_EQ(gateway.language, kLanguageEnglish);
        EXPECT_EQ(gateway.serverLocation, kServerAsia);
    } else {
        EXPECT_EQ(whenEntered, (std::vector<int>{kLanguageKorean, kServerGlobal}));
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, BootChoiceTest, ::testing::Values("scene.other", kFirstScene));

}  // namespace
}  // namespace ov
