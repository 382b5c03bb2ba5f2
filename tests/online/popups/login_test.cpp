/*
 * Plays the account link step by step against a fake social service and a fake network. A log-in
 * goes from the social answer to the profile answer, then to the user update, and the caller's
 * callback runs only when OK is pressed on the success notice. Tests stop at any of these steps
 * and give a bad answer, or destroy the Login and answer late. The last two tests cover
 * GameCenter, which waits for the application start event, and GameNetwork, which fills its
 * identity during init.
 */
#include "online/popups/login.h"

#include <functional>
#include <memory>

#include "online/popups/gamecenter.h"
#include "online/popups/gamenetwork.h"
#include "platform/app/app.h"
#include "platform/services/game_centre.h"
#include "platform/services/social_login.h"
#include "tests/online/popups/popup_fakes.h"

namespace ov {
namespace {

class LoginTest : public testing::PopupTest {
protected:
    // Runs the link up to the user update.
    void linkUntilUpdate(const plat::Json& me) {
        // The update is left unanswered, so each test chooses its status through pendingUpdate.
        // linked counts the runs of the caller's callback.
        login.login("facebook", [this] { ++linked; });
        social.answerLogin({true, "tok", 1467374400, ""});
        social.answerMe(true, me);
    }
    plat::FakeSocialLogin social;
    Login login{network, ui, social};
    int linked = 0;
};

TEST_F(LoginTest, LinkRecordsTheAccountOnTheUser) {
    linkUntilUpdate({{"id", "1234"}});
    EXPECT_EQ(social.askedPermissions, (std::vector<std::string>{"email"}));
    ASSERT_EQ(network.updates.size(), 1u);
    EXPECT_EQ(network.updates[0]["userId"], "u1");
    // The expiry arrives as seconds and is stored as a UTC date: 1467374400 becomes
    // 2016-07-01T12:00:00Z.
    EXPECT_EQ(network.updates[0]["fields"],
              (plat::Json{{"facebook",
                           {{"id", "1234"}, {"access_token", "tok"}, {"expiration_date", "2016-07-01T12:00:00Z"}}}}));
}

TEST_F(LoginTest, SuccessStatusesRunTheCallerAfterOk) {
    for (long status : {200L, 201L}) {
        // Updates, notices and the counter are cleared for each status, so index 0 and the count
        // of 1 belong to this round.
        network.updates.clear();
        ui.shown.clear();
        linked = 0;
        // The id is a number here, and the check below wants it stored as the text 7.
        linkUntilUpdate({{"id", 7}});
        EXPECT_EQ(network.updates[0]["fields"]["facebook"]["id"], "7");
        network.pendingUpdate(status);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].subject, "계정 연동");
        EXPECT_EQ(ui.shown[0].text, "성공적으로 연동되었습니다.");
        ui.pressOk();
        EXPECT_EQ(linked, 1) << status;
    }
}

TEST_F(LoginTest, AFailedUpdateIsNotReportedAsLinked) {
    linkUntilUpdate({{"id", "1234"}});
    // A status of 400 brings an alert instead of the success notice. Its OK restarts the game, and
    // the caller's callback does not run.
    network.pendingUpdate(400);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, "alert");
    ui.pressOk();
    EXPECT_EQ(ui.events.back(), "restart");
    EXPECT_EQ(linked, 0);
}

TEST_F(LoginTest, SocialErrorsAlertAndRestart) {
    login.login("facebook", {});
    social.answerLogin({false, "", 0, "cancelled"});
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].subject, "error");
    EXPECT_EQ(ui.shown[0].text, "cancelled");
    ui.pressOk();
    EXPECT_EQ(ui.events.back(), "restart");
}

TEST_F(LoginTest, MeWithoutIdEndsSilentlyAndOtherKindsDoNothing) {
    // A profile without an id stops the link before any update, with no notice and no restart.
    linkUntilUpdate({{"name", "x"}});
    EXPECT_TRUE(network.updates.empty());
    EXPECT_TRUE(ui.events.empty());
    login.login("twitter", {});
    EXPECT_FALSE(social.pendingLogin);
    EXPECT_FALSE(login.getAuthData());
}

TEST_F(LoginTest, UnlinkLogsOutAtOnceAndHidesTheOverlayOnAnyReply) {
    int done = 0;
    login.unLink("facebook", [&] { ++done; });
    EXPECT_EQ(social.logouts, 1);
    // The field is sent as null rather than left out, which is how the update names the entry to
    // clear.
    EXPECT_EQ(network.updates[0]["fields"], (plat::Json{{"facebook", nullptr}}));
    EXPECT_EQ(ui.events, (std::vector<std::string>{"showBusy"}));
    // Even status 500 hides the overlay and reports the unlink as done, because the social log-out
    // has already happened by then.
    network.pendingUpdate(500);
    EXPECT_EQ(ui.events, (std::vector<std::string>{"showBusy", "hideBusy", "popup 연동이 해제되었습니다."}));
    ui.pressOk();
    EXPECT_EQ(done, 1);
}

// The settings window owns its link and can go while an answer is on its
// way: each late answer finds nothing to run (ASan sees any use of the gone
// link), and the overlay the unlink put up still goes.
TEST_F(LoginTest, LateAnswersAfterTheLinkIsGoneRunNothing) {
    // start receives the Login as an argument because a new one is made for each case, after this
    // table has been built.
    struct Case {
        const char* what;
        std::function<void(Login&)> start;  // up to the answer that comes late
        std::function<void()> answer;
        std::vector<std::string> events;  // of the ui after the answer
    };
    int ran = 0;
    // Each of the first three cases goes one answer further into the link than the one before. The
    // fourth is the unlink, the only one with an overlay to hide.
    const Case cases[] = {
        {"the social log-in answer",
         [&](Login& l) { l.login("facebook", [&] { ++ran; }); },
         [&] {
             social.answerLogin({true, "tok", 1467374400, ""});
         },
         {}},
        {"the profile answer",
         [&](Login& l) {
             l.login("facebook", [&] { ++ran; });
             social.answerLogin({true, "tok", 1467374400, ""});
         },
         [&] {
             social.answerMe(true, {{"id", "1234"}});
         },
         {}},
        {"the link reply",
         [&](Login& l) {
             l.login("facebook", [&] { ++ran; });
             social.answerLogin({true, "tok", 1467374400, ""});
             social.answerMe(true, {{"id", "1234"}});
         },
         [&] { network.pendingUpdate(200); },
         {}},
        {"the unlink reply",
         [&](Login& l) { l.unLink("facebook", [&] { ++ran; }); },
         [&] { network.pendingUpdate(200); },
         {"showBusy", "hideBusy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network.updates.clear();
        // Emptied so that a case cannot answer the update of the case before it.
        network.pendingUpdate = nullptr;
        ui.events.clear();
        ui.shown.clear();
        ran = 0;
        auto gone = std::make_unique<Login>(network, ui, social);
        c.start(*gone);
        // Counted after start because the link reply and unlink cases have already sent one update
        // by then. The check is that the late answer adds no further one.
        const std::size_t updates = network.updates.size();
        gone.reset();
        c.answer();
        EXPECT_EQ(network.updates.size(), updates);
        // Matters most in the first case: a late log-in answer must not go on to ask for the
        // profile.
        EXPECT_FALSE(social.pendingMe);
        EXPECT_EQ(ui.events, c.events);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(ran, 0);
    }
}

TEST_F(LoginTest, TheLinkedNoticeOkAndTheErrorAlertOutliveTheLink) {
    auto gone = std::make_unique<Login>(network, ui, social);
    gone->login("facebook", [this] { ++linked; });
    social.answerLogin({true, "tok", 1467374400, ""});
    social.answerMe(true, {{"id", "1234"}});
    network.pendingUpdate(200);
    // The notice is already on screen when the Login goes. Its OK can still be pressed but no
    // longer runs the caller's callback, so linked stays 0. The error alert below differs: its OK
    // restarts the game even without the Login.
    gone.reset();
    ui.pressOk();
    EXPECT_EQ(linked, 0);

    gone = std::make_unique<Login>(network, ui, social);
    gone->login("facebook", {});
    social.answerLogin({false, "", 0, "cancelled"});
    gone.reset();
    ui.pressOk();
    EXPECT_EQ(ui.events.back(), "restart");
}

TEST_F(LoginTest, GameCenterSignsInOnTheStartEvent) {
    plat::FakeGameCentre centre;
    std::vector<std::string> alerts;
    GameCenter gc(runtime.app(), centre, [&](const std::string& title, const std::string& text, const std::string&) {
        alerts.push_back(title + ": " + text);
    });
    // run by itself asks for nothing; the sign-in request comes with the start event. A second
    // start event after a refusal asks again.
    gc.run();
    EXPECT_FALSE(centre.pending);
    runtime.app().dispatchSystemEvent(plat::SystemEventType::ApplicationStart);
    centre.answer(false);
    EXPECT_FALSE(gc.loggedIntoGC());
    EXPECT_EQ(alerts, (std::vector<std::string>{"Fail: User is not logged into Game Center"}));
    runtime.app().dispatchSystemEvent(plat::SystemEventType::ApplicationStart);
    centre.answer(true);
    EXPECT_TRUE(gc.loggedIntoGC());
    EXPECT_EQ(alerts.back(), "Success!: User has logged into Game Center");
}

TEST_F(LoginTest, GameNetworkFillsTheLocalIdentity) {
    GameNetwork net{runtime};
    int ran = 0;
    // No frame is run in between, so init has to call back before it returns.
    net.init([&] { ++ran; });
    EXPECT_TRUE(net.idSet());
    EXPECT_EQ(net.id(), runtime.device().deviceId());
    EXPECT_TRUE(net.friends().empty());
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace ov
