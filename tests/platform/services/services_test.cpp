// The desktop stand-ins never keep the game waiting and never answer from
// inside the call; development answers only when the settings ask for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/app/owner_scope.h"

#include "platform/services/desktop_services.h"

namespace plat {
namespace {

// Puts the given record under the "services" key, so a test writes down just the part it cares
// about.
Settings settingsWith(const Json& services) { return Settings(Json{{"services", services}}); }

// Gives each test a runtime of its own. With the default settings no development answers are
// switched on; a derived fixture passes other settings through the constructor.
class DesktopServicesTest : public ::testing::Test {
protected:
    explicit DesktopServicesTest(Settings settings = Settings()) : runtime(std::move(settings)) {}
    // Answers arrive while the app advances, so a test asks first, checks that nothing has been
    // heard, and then calls this.
    void frame(int n = 1) { runtime.app().advanceFrames(n); }

    TestRuntime runtime;
    LifeToken owner;  // asks for every answer
};

TEST_F(DesktopServicesTest, PlugsEveryServiceInAndOutOfTheRuntime) {
    {
        // The constructor fills the runtime's slots and the destructor empties them again, which
        // is why each set of services sits in a block of its own.
        DesktopServices services(runtime);
        const Services& slots = runtime.services();
        EXPECT_EQ(slots.store, &services.store);
        EXPECT_EQ(slots.system, &services.system);
        // The slots point to unrelated types, so they are cast to plain pointers to go through one
        // loop.
        for (const void* slot : {(void*)slots.store, (void*)slots.ads, (void*)slots.notifications, (void*)slots.push,
                                 (void*)slots.analytics, (void*)slots.socialPost, (void*)slots.socialLogin,
                                 (void*)slots.gameCentre, (void*)slots.clipboard, (void*)slots.system}) {
            EXPECT_NE(slot, nullptr);
        }
    }
    EXPECT_EQ(runtime.services().store, nullptr);
    {
        // The fakes plug into the same slots. They can do so here because the desktop set has
        // already gone out of scope.
        FakeServices fakes(runtime);
        EXPECT_EQ(runtime.services().ads, &fakes.ads);
    }
    EXPECT_EQ(runtime.services().ads, nullptr);
}

TEST_F(DesktopServicesTest, APurchaseFailsNextFrameWithoutAStore) {
    DesktopServices services(runtime);
    std::vector<StoreTransaction> reports;
    services.store.init(owner, [&](const StoreTransaction& t) { reports.push_back(t); });
    services.store.purchase("tier6.suffix");
    EXPECT_TRUE(reports.empty()) << "never from inside the call";
    frame();
    // An assertion that ends the test, since the lines below read the first report and must not
    // run on an empty vector.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_STREQ(reports[0].stateName(), "failed");
    EXPECT_EQ(reports[0].productId, "tier6.suffix");
    // A failed purchase carries a text to explain it but no receipt, so a caller cannot mistake it
    // for something paid for.
    EXPECT_FALSE(reports[0].errorText.empty());
    EXPECT_TRUE(reports[0].receipt.empty());
}

TEST_F(DesktopServicesTest, OtherServicesAnswerWithFailuresWithoutDevelopmentAnswers) {
    DesktopServices services(runtime);
    std::vector<std::string> heard;
    services.push.registerForPush("ABCDE-12345", [&](const PushEvent& e) { heard.push_back("push " + e.type); });
    // The sign-in takes no owner, while the log-in below does: that answer is tied to the owner's
    // life.
    services.socialPost.signIn(
        [&](bool ok, const std::string&) { heard.push_back(ok ? "signIn ok" : "signIn failed"); });
    services.socialLogin.login(
        owner, {"email"}, [&](const SocialLoginResult& r) { heard.push_back(r.ok ? "login ok" : "login failed"); });
    services.gameCentre.init([&](bool in, const std::string&) { heard.push_back(in ? "gc in" : "gc out"); });
    EXPECT_TRUE(heard.empty());
    // More frames than the answers need, so that a push event arriving late would still be caught
    // by the comparison below.
    frame(10);
    // Push registration stays silent: nothing waits on it.
    EXPECT_EQ(heard, (std::vector<std::string>{"signIn failed", "login failed", "gc out"}));
    EXPECT_FALSE(services.socialPost.isSignedIn());
}

TEST_F(DesktopServicesTest, AnAdClosesAfterTheDelayAndNotAfterTheStandInIsGone) {
    std::vector<std::string> phases;
    {
        DesktopServices services(runtime);
        services.ads.init("0123456789abcdef0123456789abcdef0123456789abcdef",
                          [&](const std::string& p) { phases.push_back(p); });
        frame();
        EXPECT_EQ(phases, std::vector<std::string>{"init"});
        services.ads.show("rewardedVideo");
        runtime.app().advanceMs(400);
        EXPECT_EQ(phases.size(), 1u);
        runtime.app().advanceMs(150);
        EXPECT_EQ(phases, (std::vector<std::string>{"init", "closed"}));
        // Started but not finished: the services leave scope before the delay has run.
        services.ads.show("rewardedVideo");
    }
    // Well past the delay of the second ad. Its closing must not be delivered any more, so the
    // count stays at two.
    runtime.app().advanceMs(1000);
    EXPECT_EQ(phases.size(), 2u);
}

TEST_F(DesktopServicesTest, NotificationsAnalyticsClipboardAndSystemAreRecorded) {
    DesktopServices services(runtime);
    services.notifications.schedule(3600, "Your Fate is ready.", 1);
    // Clears the first notification, so the one scheduled afterwards is the single entry left.
    services.notifications.cancelAll();
    services.notifications.schedule(60, "Morning is here.", 1);
    ASSERT_EQ(services.notifications.scheduled.size(), 1u);
    EXPECT_EQ(services.notifications.scheduled[0].text, "Morning is here.");

    services.analytics.screenView("village/");
    services.analytics.screenView("buydia/");
    EXPECT_EQ(services.analytics.views, (std::vector<std::string>{"village/", "buydia/"}));

    services.clipboard.setText("user-42");  // headless: no window system
    EXPECT_EQ(services.clipboard.text(), "user-42");
    EXPECT_EQ(services.clipboard.recorded(), std::vector<std::string>{"user-42"});

    services.system.showStorePage({"123456", "com.ostravine.game", "google"});
    // For "google" the page is named by the package and not by the number given beside it. The
    // device keeps a record of the call, which is what the test reads.
    EXPECT_EQ(runtime.device().recordedCalls().back(), "openURL store:google/com.ostravine.game");
    EXPECT_FALSE(runtime.app().exitRequested());
    // Sets a request on the app and returns; the flag is false before the call and true after it.
    services.system.exit();
    EXPECT_TRUE(runtime.app().exitRequested());
}

// The same fixture with purchases and social answers switched on in the settings, so requests that
// failed above succeed here.
class DevelopmentAnswersTest : public DesktopServicesTest {
protected:
    DevelopmentAnswersTest()
        : DesktopServicesTest(settingsWith({{"development", {{"purchases", true}, {"social", true}}}})) {}
    // Where the remembered sign-in is kept. It has to match the path the desktop services use, or
    // the check that signing out deletes the file would prove nothing.
    std::string sessionFile() { return runtime.device().documentsDirectory() + "/social_post_session.json"; }
};

TEST_F(DevelopmentAnswersTest, PurchasesSucceedWithADevelopmentReceipt) {
    DesktopServices services(runtime);
    std::vector<StoreTransaction> reports;
    services.store.init(owner, [&](const StoreTransaction& t) { reports.push_back(t); });
    services.store.purchase("brew.suffix");
    // The purchase has to be answered before it is consumed, so there is a frame between the two
    // calls and the reports come in a known order.
    frame();
    services.store.consumePurchase("brew.suffix");
    frame();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_STREQ(reports[0].stateName(), "purchased");
    EXPECT_STREQ(reports[1].stateName(), "consumed");
    for (const auto& t : reports) {
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for the prefix.
        EXPECT_EQ(t.receipt.rfind(DesktopStore::kDevelopmentReceiptPrefix, 0), 0u) << t.receipt;
    }
    // Consuming reports the receipt of the purchase it uses up, not a new one.
    EXPECT_EQ(reports[1].receipt, reports[0].receipt);
}

TEST_F(DevelopmentAnswersTest, DevelopmentReceiptsDifferBetweenPurchasesAndBetweenRuns) {
    std::vector<std::string> receipts;
    for (int run = 0; run < 2; ++run) {
        // A new set of services in the same runtime plays the part of a second run. Anything that
        // restarts with it, such as a plain counter, would repeat a receipt here.
        DesktopServices services(runtime);
        services.store.init(owner, [&](const StoreTransaction& t) { receipts.push_back(t.receipt); });
        services.store.purchase("tier6.suffix");
        // The same product again before a frame has passed: both purchases are answered, and with
        // different receipts.
        services.store.purchase("tier6.suffix");
        frame();
    }
    ASSERT_EQ(receipts.size(), 4u);
    std::sort(receipts.begin(), receipts.end());
    // std::unique drops equal neighbours only, hence the sort before it. It returns the old end
    // when there was nothing to drop, so equality means four different receipts.
    EXPECT_EQ(std::unique(receipts.begin(), receipts.end()), receipts.end());
}

TEST_F(DevelopmentAnswersTest, TheSocialSignInIsRememberedBetweenRunsUntilSignOut) {
    {
        DesktopServices services(runtime);
        bool signedIn = false;
        services.socialPost.signIn([&](bool ok, const std::string&) { signedIn = ok; });
        frame();
        EXPECT_TRUE(signedIn);
    }
    // Built after the first set is gone and without a new signIn(), so being signed in must come
    // from what was stored.
    DesktopServices nextRun(runtime);
    EXPECT_TRUE(nextRun.socialPost.isSignedIn());
    std::vector<std::string> answers;
    // Notes the error text on failure, so the comparison checks the reason as well as the result.
    auto note = [&](bool ok, const std::string& error) { answers.push_back(ok ? "ok" : error); };
    std::ofstream(runtime.device().temporaryDirectory() + "/shot.png") << "PNG";
    // A real file, but in the runtime's root and not in the temporary directory. It gets the same
    // answer as a picture that does not exist, so the reply does not tell the two apart.
    std::ofstream(runtime.root() + "/private.png") << "PNG";
    nextRun.socialPost.post("Playing Ostravine", "shot.png", note);
    nextRun.socialPost.post("Playing Ostravine", "gone.png", note);
    nextRun.socialPost.post("Playing Ostravine", "../private.png", note);
    frame();
    EXPECT_EQ(answers,
              (std::vector<std::string>{"ok", "The image to post is missing.", "The image to post is missing."}));

    nextRun.socialPost.signOut();
    EXPECT_FALSE(std::filesystem::exists(sessionFile()));
    // Made directly on the same session file, as a run after the sign-out would be. With the file
    // deleted it starts signed out.
    DesktopSocialPost third(runtime.app(), true, sessionFile(), {});
    EXPECT_FALSE(third.isSignedIn());
}

TEST_F(DevelopmentAnswersTest, TheSocialLogInGivesADevelopmentAccountUntilLogOut) {
    DesktopServices services(runtime);
    SocialLoginResult login;
    services.socialLogin.login(owner, {"email"}, [&](const SocialLoginResult& r) { login = r; });
    frame();
    EXPECT_TRUE(login.ok);
    Json me;
    // A failed answer leaves an empty value, so the id check below cannot pass on data that came
    // with an error.
    services.socialLogin.requestMe(owner, [&](bool ok, const Json& m, const std::string&) { me = ok ? m : Json(); });
    frame();
    // The account's id is built from the device id, so one device gets the same development
    // account again.
    EXPECT_EQ(me["id"], "dev-" + runtime.device().deviceId());
    services.socialLogin.logout();
    // Starts out true, so the check passes only if an answer really arrives and says no.
    bool meOk = true;
    services.socialLogin.requestMe(owner, [&](bool ok, const Json&, const std::string&) { meOk = ok; });
    frame();
    EXPECT_FALSE(meOk);
}

TEST(FindPostImage, LooksOnlyInsideTheGivenDirectoriesInOrder) {
    TestRuntime runtime;
    const std::string resources = runtime.device().documentsDirectory() + "/res";
    const std::string temporary = runtime.device().temporaryDirectory();
    std::filesystem::create_directories(resources + "/images");
    // The same file name stands in both places, one level deeper here. A search for plain
    // "tw1.png" finds nothing directly in the resources and goes on to the temporary directory,
    // since subfolders are not searched.
    std::ofstream(resources + "/images/tw1.png") << "A";
    std::ofstream(temporary + "/tw1.png") << "B";
    std::ofstream(temporary + "/tw2.png") << "C";
    // The order is the order of the search.
    const std::vector<std::string> dirs = {resources, temporary};
    EXPECT_EQ(findPostImage("images/tw1.png", dirs), resources + "/images/tw1.png");
    EXPECT_EQ(findPostImage("tw1.png", dirs), temporary + "/tw1.png");
    EXPECT_EQ(findPostImage("tw2.png", dirs), temporary + "/tw2.png");
    EXPECT_FALSE(findPostImage("images", dirs)) << "a directory is no picture";
    EXPECT_FALSE(findPostImage(temporary + "/tw2.png", dirs)) << "absolute paths are not followed";
    EXPECT_FALSE(findPostImage("../tmp/tw2.png", {resources}));
}

TEST(FakeServicesTest, FakesRecordCallsAndAnswerWhenTold) {
    FakeStore store;
    std::vector<std::string> states;
    LifeToken owner;
    store.init(owner, [&](const StoreTransaction& t) { states.push_back(t.stateName()); });
    store.purchase("tier1");
    // The test plays the store's part here. That is why the call does not appear in the recorded
    // list, which holds what the code under test would ask for.
    store.report(TransactionState::Cancelled, "tier1");
    store.finishTransaction({TransactionState::Cancelled, "tier1", "", ""});
    EXPECT_EQ(store.calls, (std::vector<std::string>{"init", "purchase tier1", "finish tier1"}));
    EXPECT_EQ(states, std::vector<std::string>{"cancelled"});

    FakeSocialPost social;
    std::string result;
    social.signIn([&](bool ok, const std::string& e) { result = ok ? "ok" : e; });
    social.answerSignIn(false, "denied");
    // The first answer used up the waiting callback. A second one reaches nobody and does not
    // change the signed-in state either, as the checks below show.
    social.answerSignIn(true);  // nothing waits any more
    EXPECT_EQ(result, "denied");
    EXPECT_FALSE(social.signedIn);

    FakePush push;
    std::vector<std::string> events;
    push.registerForPush("ABCDE-12345", [&](const PushEvent& e) { events.push_back(e.type); });
    // Registration and a later message go to the one callback given at the start, so it can be
    // called more than once.
    push.registered("token");
    push.incoming({{"alert", "hi"}});
    EXPECT_EQ(events, (std::vector<std::string>{"registered", "incoming"}));
    EXPECT_EQ(push.registeredCodes, std::vector<std::string>{"ABCDE-12345"});
}

// Each answer of a service, asked for by an owner and delivered by the fakes.
struct AnswerCase {
    const char* name;
    // Makes the request for the given owner, with a callback that adds one to the count.
    std::function<void(FakeStore&, FakeSocialLogin&, const Owner&, int& heard)> ask;
    // Lets the fake deliver its answer to whoever is still waiting.
    std::function<void(FakeStore&, FakeSocialLogin&)> answer;
};

TEST(FakeServicesTest, AnAnswerForAGoneOwnerIsNotDelivered) {
    // The callbacks refer to the count, which is declared outside the owners' blocks and so
    // outlives any late answer.
    const AnswerCase cases[] = {
        {"store report",
         [](FakeStore& s, FakeSocialLogin&, const Owner& o, int& heard) {
             s.init(o, [&heard](const StoreTransaction&) { ++heard; });
         },
         [](FakeStore& s, FakeSocialLogin&) { s.report(TransactionState::Purchased, "tier1"); }},
        {"social log-in",
         [](FakeStore&, FakeSocialLogin& l, const Owner& o, int& heard) {
             l.login(o, {"email"}, [&heard](const SocialLoginResult&) { ++heard; });
         },
         [](FakeStore&, FakeSocialLogin& l) {
             l.answerLogin({true, "token", 0, ""});
         }},
        {"social me",
         [](FakeStore&, FakeSocialLogin& l, const Owner& o, int& heard) {
             l.requestMe(o, [&heard](bool, const Json&, const std::string&) { ++heard; });
         },
         [](FakeStore&, FakeSocialLogin& l) { l.answerMe(true, Json::object()); }},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes for each case, so no callback from an earlier one can add to the count.
        FakeStore store;
        FakeSocialLogin login;
        int heard = 0;
        {
            // The control: with a living owner the answer arrives. Without this step a fake that
            // never answers would pass the test too.
            OwnerScope living;
            c.ask(store, login, living, heard);
            c.answer(store, login);
            EXPECT_EQ(heard, 1);
        }
        {
            OwnerScope gone;
            // Asks again for a second owner, which ends with this block before the fake has
            // answered.
            c.ask(store, login, gone, heard);
        }
        c.answer(store, login);
        // Still one, the delivery from the first block: the late answer found its owner gone and
        // was dropped.
        EXPECT_EQ(heard, 1);
    }
}

}  // namespace
}  // namespace plat
