// The three outcomes of a backend call, their per-call variants, and the
// account wrappers.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "online/records/inventorydb.h"
#include "platform/app/owner_scope.h"
#include "tests/online/online_fixture.h"

namespace ov::test {
namespace {

using plat::Json;
using Shown = std::vector<std::string>;

// RecordingUi notes an alert as title, text and button with bars between them, and the tests
// compare that note word for word.
const std::string kTransportAlert =
    "alert:Failed to communicate with the server|Please check the network status.|Retry";

// The tests follow one pattern: start a call, feed its reply with answer, answerResult or
// failLast, then compare the UI notes, the requests sent and the player's state. After SetUp the
// player has 1000 gold, 3 skill points, 4 stamina and three pieces of equipment; "unchanged" is
// measured against these.
class CallConventionTest : public OnlineTest {
protected:
    void SetUp() override {
        seedTables();
        loadPlayer();
    }
};

// Without a reply nobody knows whether the server acted on the call, so it is not sent again. The
// missing "hideBusy" shows that the overlay stays, and the button, though it reads Retry,
// restarts: there is still one request afterwards.
TEST_F(CallConventionTest, TransportFailureLeavesTheOverlayUpAndRestartsWithoutResending) {
    bool called = false;
    net->cloud().startGame(owner, 70001, [&](const Json&) { called = true; });
    failLast();
    EXPECT_EQ(ui.shown, (Shown{"showBusy", kTransportAlert}));
    EXPECT_EQ(net->getStamina(), 4);
    ui.pressAlert();
    EXPECT_EQ(ui.restarts, 1);
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_FALSE(called);
}

TEST_F(CallConventionTest, TransportAlertSpeaksTheCurrentLanguage) {
    // Language 1 gives the Korean alert, where language 2 gives the English one in
    // kTransportAlert.
    net->setLanguage(1);
    net->cloud().skillReset(owner, {});
    failLast();
    EXPECT_TRUE(ui.has("alert:통신 에러|네트워크 상태를 확인해주세요.|재시작"));
}

// Here the server did answer, so the overlay goes before the alert, which quotes the server's own
// text. OK restarts and sends nothing: the request count stays at 1.
TEST_F(CallConventionTest, ServerErrorOfAStateChangingCallRestarts) {
    bool called = false;
    net->cloud().skillLvUp(owner, "passive_skill1_lv", [&](const Json&) { called = true; });
    answer(R"({"code": 141, "error": "not enough gold"})", 400);
    EXPECT_EQ(ui.shown, (Shown{"showBusy", "hideBusy", "alert:error|not enough gold|OK"}));
    ui.pressAlert();
    EXPECT_EQ(ui.restarts, 1);
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_FALSE(called);
}

TEST_F(CallConventionTest, ServerErrorOfAReadRepeatsTheSameCallWithTheSameCallback) {
    int calls = 0;
    net->cloud().getUser(owner, [&](const Json&) { ++calls; });
    answer(R"({"code": 155, "error": "Request limit exceeded"})", 400);
    EXPECT_TRUE(ui.has("alert:error|Request limit exceeded|OK"));
    ui.pressAlert();
    // An ASSERT, because the comparisons below index the second request.
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(http.sent[1].request.url, http.sent[0].request.url);
    EXPECT_EQ(http.sent[1].request.body, http.sent[0].request.body);
    // The repeat goes through the whole convention again, overlay included.
    EXPECT_EQ(ui.count("showBusy"), 2);
    answerResult(sampleUserData());
    // The refused reply did not use up the callback; it runs once, on the good answer to the
    // repeat.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ui.restarts, 0);
}

// Repeating a read with a revoked session would fail for ever: OK restarts,
// and the restart logs in anew.
TEST_F(CallConventionTest, AnInvalidSessionRestartsEvenAfterARead) {
    net->cloud().getUser(owner, [](const Json&) {});
    // Code 209 is what makes the difference: with code 155, as in the test above, OK would send
    // the read again.
    answer(R"({"code": 209, "error": "Invalid session token"})", 400);
    EXPECT_TRUE(ui.has("alert:error|Invalid session token|OK"));
    ui.pressAlert();
    EXPECT_EQ(ui.restarts, 1);
    EXPECT_EQ(http.sent.size(), 1u);
}

TEST_F(CallConventionTest, RepliesWithoutAResultAreServerErrorsNotSuccesses) {
    struct Case {
        std::string body;
        long status;
    };
    // Three of the four come with status 200, so the status alone does not make a success: a body
    // without a "result" is an error as well.
    for (const Case& c : {Case{"<html><body>502 Bad Gateway</body></html>", 502}, Case{"{}", 200}, Case{"[1, 2]", 200},
                          Case{"", 200}}) {
        SCOPED_TRACE(c.body);
        // One gateway serves all the cases, so the notes of the case before have to go first.
        ui.shown.clear();
        bool called = false;
        net->cloud().startGame(owner, 70001, [&](const Json&) { called = true; });
        answer(c.body, c.status);
        ASSERT_EQ(ui.shown.size(), 3u);
        EXPECT_EQ(ui.shown[1], "hideBusy");
        // rfind at position 0 tests for a prefix. The rest is checked just for the part with the
        // HTTP status, so the wording in front of it may differ between the cases.
        EXPECT_EQ(ui.shown[2].rfind("alert:error|", 0), 0u);
        EXPECT_NE(ui.shown[2].find("reply from the server (HTTP " + std::to_string(c.status) + ")"), std::string::npos);
        EXPECT_FALSE(called);
        EXPECT_EQ(net->getStamina(), 4);
    }
}

// A reply of the wrong shape is the server's fault: the server-error alert
// (OK repeats a read, restarts anything else), and the state as it was; never
// the crash alert of whatever later trips over it.
TEST_F(CallConventionTest, WrongShapedRepliesAreServerErrorsAndChangeNothing) {
    using Edit = void (*)(Json&);
    // Each edit spoils one thing in an otherwise good reply, so a refusal can be traced to it:
    // wrong types, missing fields, an unknown equipNo and numbers out of range. 1e19, for one, is
    // beyond a signed 64-bit integer, which ends near 9.2e18.
    const std::pair<const char*, Edit> cases[] = {
        {"result null", [](Json& r) { r = nullptr; }},
        {"user is a list",
         [](Json& r) {
             r["user"] = Json::array({1, 2});
         }},
        {"gold as text", [](Json& r) { r["user"]["gold"] = "1000"; }},
        {"gold null", [](Json& r) { r["user"]["gold"] = nullptr; }},
        {"gold negative", [](Json& r) { r["user"]["gold"] = -5; }},
        {"gold huge", [](Json& r) { r["user"]["gold"] = 1e300; }},
        {"no user id", [](Json& r) { r["user"].erase("objectId"); }},
        {"elixirs as text",
         [](Json& r) {
             r["user"]["items"] = {{"brew", "3"}};
         }},
        {"hero level huge", [](Json& r) { r["user"]["currentCharacterPointer"]["level"] = 1e19; }},
        {"skills a list", [](Json& r) { r["user"]["currentCharacterPointer"]["skills"] = Json::array(); }},
        {"equipment of numbers",
         [](Json& r) {
             r["equipment"] = Json::array({1, 2});
         }},
        {"quality as text", [](Json& r) { r["equipment"][0]["quality"] = "1"; }},
        {"unknown item", [](Json& r) { r["equipment"][0]["equipNo"] = 99999; }},
        {"no time", [](Json& r) { r.erase("time"); }},
    };
    for (const auto& [what, edit] : cases) {
        SCOPED_TRACE(what);
        // The same spoiled reply goes once to getUser, a read, and once to afterLogin, which is
        // not one and shows no overlay; hence the two expected lists and the two effects of OK.
        for (const bool read : {true, false}) {
            ui.shown.clear();
            ui.restarts = 0;
            Json result = sampleUserData();
            edit(result);
            bool called = false;
            if (read) net->cloud().getUser(owner, [&](const Json&) { called = true; });
            else net->cloud().afterLogin(owner, [&](const Json&) { called = true; });
            // Counted after the call has gone out, so growth beyond it can only come from pressing
            // OK.
            const std::size_t sent = http.sent.size();
            answerResult(result);
            const std::string alert = "alert:error|unexpected reply from the server|OK";
            const Shown expected = read ? Shown{"showBusy", "hideBusy", alert} : Shown{alert};
            EXPECT_EQ(ui.shown, expected);
            EXPECT_FALSE(called);
            EXPECT_EQ(net->getGold(), 1000);
            EXPECT_EQ(net->inventory().equipments().size(), 3u);
            ui.pressAlert();
            EXPECT_EQ(http.sent.size(), read ? sent + 1 : sent) << "a read repeats, the rest restart";
            EXPECT_EQ(ui.restarts, read ? 0 : 1);
            // The repeated read is still waiting; a good answer settles it, so that the next round
            // starts with no call open.
            if (read) answerResult(sampleUserData());
        }
    }
}

// skill_point 2 is valid in all four replies and still does not arrive: the player keeps 3, for a
// patch is applied whole or not at all. 4e12 is a proper number and refused too, so gold has an
// upper bound.
TEST_F(CallConventionTest, APatchOfTheWrongShapeChangesNothing) {
    for (const Json& gold : {Json("900"), Json(-1), Json(nullptr), Json(4e12)}) {
        SCOPED_TRACE(gold.dump());
        ui.shown.clear();
        bool called = false;
        net->cloud().skillLvUp(owner, "passive_skill1_lv", [&](const Json&) { called = true; });
        answerResult(Json{{"gold", gold}, {"skill_point", 2}});
        EXPECT_TRUE(ui.has("alert:error|unexpected reply from the server|OK"));
        EXPECT_FALSE(called);
        EXPECT_EQ(net->getGold(), 1000);
        EXPECT_EQ(net->getSkillPoint(), 3);
    }
}

TEST_F(CallConventionTest, BackendCallsCarryATimeOutFromTheSettings) {
    // The fixture's runtime gives 30 seconds. The second runtime below sets backend.timeoutSeconds
    // to 12, which shows that the number comes from the settings.
    net->cloud().getUser(owner);
    EXPECT_EQ(last().request.timeoutSeconds, 30);

    plat::TestRuntime other(plat::Settings(Json{{"backend", {{"timeoutSeconds", 12}}}}));
    plat::FakeHttpClient otherHttp(other.app());
    other.setHttp(&otherHttp);
    RecordingUi otherUi;
    ModuleNetwork gateway(other, otherUi);
    gateway.backend().configure(ServerSet{"v1.45", "app", std::nullopt, "http://b/parse/"});
    gateway.cloud().getUser(owner);
    EXPECT_EQ(otherHttp.last().request.timeoutSeconds, 12);
    // The client reports a time-out as a transport failure: the usual alert.
    otherHttp.fail(otherHttp.last().id, "Timeout was reached");
    // The client's failure is handed over in a frame, so one has to pass before the alert can
    // show.
    other.app().advanceFrames(1);
    EXPECT_EQ(otherUi.shown.back(), kTransportAlert);
}

// The state after the reply would not reveal the order, so onHide notes the gold at the moment the
// overlay goes. 950 means that the patch was already applied, 1000 would mean that it came later,
// and -1 that the overlay was not hidden or the gold was unknown.
TEST_F(CallConventionTest, ReinforcePatchesAndRebuildsBeforeTheOverlayGoes) {
    double goldAtHide = -1;
    ui.onHide = [&] { goldAtHide = net->getGold().value_or(-1); };
    net->cloud().reinforceEquipment(owner, {{"targetId", "e1"}, {"materialIds", {"e3"}}}, {});
    answerResult({{"gold", 950}, {"equipments", sampleUserData()["equipment"]}});
    EXPECT_EQ(goldAtHide, 950);
}

// Reinforcing has an overlay of its own, "showEquipBusy", but it is taken down by the usual
// "hideBusy".
TEST_F(CallConventionTest, ReinforceHidesTheOverlayBeforeItsErrorAlert) {
    net->cloud().reinforceEquipment(owner, {{"targetId", "e1"}, {"materialIds", {"e3"}}}, {});
    answer(R"({"code": 141, "error": "no"})", 400);
    EXPECT_EQ(ui.shown, (Shown{"showEquipBusy", "hideBusy", "alert:error|no|OK"}));
}

// The vibration marks an answer from the server, good or bad, and comes before the overlay goes; a
// transport failure gives none. After a server error the overlay stays under the alert, unlike
// with skillLvUp, where "hideBusy" comes first.
TEST_F(CallConventionTest, EndGameVibratesOnEveryAnswerAndKeepsTheOverlayOnAnError) {
    net->setBox("options", {{"battleOverVibrate", true}});
    net->cloud().endGame(owner, {{"stageId", 70001}}, {});
    answer(R"({"code": 141, "error": "stage was not started"})", 400);
    EXPECT_EQ(ui.shown, (Shown{"showBusy", "vibrate", "alert:error|stage was not started|OK"}));

    ui.shown.clear();
    net->cloud().endGame(owner, {{"stageId", 70001}}, {});
    answerResult({{"grade", 1}});
    EXPECT_EQ(ui.shown, (Shown{"showBusy", "vibrate", "hideBusy"}));

    ui.shown.clear();
    net->cloud().endGame(owner, {{"stageId", 70001}}, {});
    failLast();
    EXPECT_EQ(ui.shown, (Shown{"showBusy", kTransportAlert}));
}

TEST_F(CallConventionTest, EndGameDoesNotVibrateWhenTheOptionIsOff) {
    net->setBox("options", {{"battleOverVibrate", false}});
    net->cloud().endGame(owner, {{"stageId", 70001}}, {});
    answerResult({{"grade", 1}});
    EXPECT_FALSE(ui.has("vibrate"));
}

TEST_F(CallConventionTest, SomeCallsHideTheOverlayBeforeTheTransportTest) {
    // openCharacter takes its overlay down before it looks at whether a reply came at all, so
    // "hideBusy" appears even on a transport failure. With startGame the same failure leaves the
    // overlay up.
    net->cloud().openCharacter(owner, 20002, {});
    failLast();
    EXPECT_EQ(ui.shown, (Shown{"showBusy", "hideBusy", kTransportAlert}));
}

// A refused coupon is a successful reply with accepted false, not a server error: no alert is
// involved, and the second callback runs instead of the first.
TEST_F(CallConventionTest, CouponAcceptedOrRefusedByTheResult) {
    std::string outcome;
    net->cloud().getCoupon(
        owner, "X", [&] { outcome = "accepted"; }, [&] { outcome = "refused"; });
    answerResult({{"accepted", false}, {"reason", "unknown"}});
    EXPECT_EQ(outcome, "refused");
}

// The reply names the received items by id, and the log gives their grade, equipNo and quality. e3
// stands before e1, so 33001 has to come before 31001; sorting by id would swap them.
TEST_F(CallConventionTest, BoxOpeningLogsTheReceivedItemsInReplyOrder) {
    net->cloud().randomBox_high(owner, 2, {});
    answerResult({{"user", sampleUserData()}, {"items", {"e3", "e1"}}});
    // An ASSERT, since the entry compared is the second one and must exist.
    ASSERT_EQ(ui.logs.size(), 2u);
    EXPECT_EQ(ui.logs[1], (Json{{"name", "randomBox_high_received"},
                                {"items",
                                 {{{"grade", 1}, {"equipNo", 33001}, {"quality", 0}},
                                  {{"grade", 1}, {"equipNo", 31001}, {"quality", 1}}}}}));
}

// The limit is tested before anything is sent: at 500 there is a popup, with no overlay, no
// request and no callback.
TEST_F(CallConventionTest, ExpandInventoryRefusesAFullSizeBagWithoutCalling) {
    net->getChar()["maxInventoryCount"] = 500;
    bool called = false;
    net->cloud().expandInventory(owner, [&](const Json&) { called = true; });
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(ui.shown, (Shown{"popup:|Can not expand anymore."}));
    EXPECT_FALSE(called);
}

// A plain false as the last argument leaves ifFast out of the body, whereas a record sends its
// value even if that is false. The version is added in both cases.
TEST_F(CallConventionTest, RebirthSendsIfFastOnlyFromARecord) {
    net->cloud().rebirth(owner, {}, false);
    EXPECT_EQ(lastBody(), (Json{{"version", 40}}));
    net->cloud().rebirth(owner, {}, {{"ifFast", false}});
    EXPECT_EQ(lastBody(), (Json{{"ifFast", false}, {"version", 40}}));
}

TEST_F(CallConventionTest, GetUserIsNamedGetUserOnTheAlphaServer) {
    net->backend().setServerTarget("alpha");
    net->cloud().getUser(owner);
    EXPECT_EQ(last().request.url, "http://backend.test/parse/functions/getUser");
}

// Mark 1 is already set for the loaded player, so the callback runs at once and nothing is sent.
// Mark 5 is new: the body carries 1 and 5 together, and the callback waits for the reply, which is
// why the count is still 1 before the answer and 2 after it.
TEST_F(CallConventionTest, SetIfShowedEventSendsTheWholeMapOnlyWhenTheMarkChanges) {
    int calls = 0;
    net->setIfShowedEvent(owner, 1, true, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(http.sent.empty());

    net->setIfShowedEvent(owner, 5, true, [&] { ++calls; });
    EXPECT_EQ(lastBody(), (Json{{"ifShowedEvent", {{"1", true}, {"5", true}}}, {"version", 40}}));
    EXPECT_EQ(calls, 1);
    answerResult({{"ifShowedEvent", {{"1", true}, {"5", true}}}});
    EXPECT_EQ(calls, 2);
}

// A failed log-in is the caller's to handle: the callback gets the error with requestType added,
// and no alert shows. A failed sign-up does not reach its callback; it shows the server's text,
// and OK restarts.
TEST_F(CallConventionTest, LogInFailureGoesToTheCallerAndSignUpFailureRestarts) {
    Json got;
    net->backend().loginUser(owner, {{"username", "u"}, {"password", "p"}}, [&](const Json& record) { got = record; });
    EXPECT_EQ(last().request.method, "GET");
    answer(R"({"code": 101, "error": "Invalid username/password."})", 404);
    EXPECT_EQ(got["error"], "Invalid username/password.");
    EXPECT_EQ(got["requestType"], "login");
    EXPECT_TRUE(ui.shown.empty());

    net->backend().createUser(owner, {{"username", "u"}, {"password", "p"}}, [&](const Json&) { FAIL(); });
    answer(R"({"code": 202, "error": "Account already exists for this username."})", 400);
    EXPECT_EQ(ui.shown, (Shown{"alert:error|Account already exists for this username.|OK"}));
    ui.pressAlert();
    EXPECT_EQ(ui.restarts, 1);
    EXPECT_TRUE(ui.logs.empty());
}

// The owner is still alive here, so it is the end of the gateway alone that drops the reply. The
// frame after the answer gives a late callback its chance to run, without which the check would
// prove nothing.
TEST_F(CallConventionTest, RepliesForAGatewayThatIsGoneAreDropped) {
    bool called = false;
    net->cloud().getUser(owner, [&](const Json&) { called = true; });
    plat::HttpRequestId id = last().id;
    net.reset();
    http.answer(id, Json{{"result", sampleUserData()}}.dump());
    rt.app().advanceFrames(1);
    EXPECT_FALSE(called);
}

// One owner of each kind, all ended at once.
struct EndingOwners {
    // The owners are held by pointer so that end() can finish them at a chosen moment, between
    // request and reply, and not at the end of a scope.
    std::unique_ptr<plat::LifeToken> token = std::make_unique<plat::LifeToken>();
    std::unique_ptr<plat::OwnerScope> scope = std::make_unique<plat::OwnerScope>();
    std::shared_ptr<int> self = std::make_shared<int>();

    std::vector<std::pair<const char*, plat::Owner>> all() const {
        // The last owner watches self through a weak pointer, so it does not keep it alive and
        // self.reset() really ends it. Must be called before end(), which leaves nothing to refer
        // to.
        return {{"token", *token}, {"scope", *scope}, {"weak self", plat::Owner(std::weak_ptr<const void>(self))}};
    }
    void end() {
        token.reset();
        scope.reset();
        self.reset();
    }
};

// The continuation is its owner's; what the convention does for the game (the
// state, the overlay, the alerts, the repeat of a read) is not, and happens
// whether or not the owner lived to see the reply.
TEST_F(CallConventionTest, AReplyForAGoneOwnerDoesAllButRunItsContinuation) {
    // start runs while the owner lives and reply after its end; applied then checks what the reply
    // changed all the same.
    struct Case {
        const char* what;
        std::function<void(const plat::Owner&, Continuation)> start;
        std::function<void()> reply;
        Shown shown;
        std::function<void()> applied;
    };
    const Case cases[] = {
        {"a state change",
         [&](const plat::Owner& o, Continuation c) { net->cloud().skillLvUp(o, "passive_skill1_lv", c); },
         [&] {
             answerResult(Json{{"gold", 900}, {"skill_point", 2}});
         },
         Shown{"showBusy", "hideBusy"},
         [&] {
             EXPECT_EQ(net->getGold(), 900);
             EXPECT_EQ(net->getSkillPoint(), 2);
         }},
        {"a read the server refused once", [&](const plat::Owner& o, Continuation c) { net->cloud().getUser(o, c); },
         [&] {
             answer(R"({"code": 155, "error": "Request limit exceeded"})", 400);
             ui.pressAlert();
             Json again = sampleUserData();
             // Differs from the 1000 the player starts with, so the check can tell that the answer
             // to the repeat was applied.
             again["user"]["gold"] = 2000;
             answerResult(again);
         },
         Shown{"showBusy", "hideBusy", "alert:error|Request limit exceeded|OK", "showBusy", "hideBusy"},
         [&] { EXPECT_EQ(net->getGold(), 2000); }},
        {"the table refresh", [&](const plat::Owner& o, Continuation c) { net->cloud().getDataInfos(o, c, "show"); },
         [&] {
             answerResult(Json{{"attributes", {{"adventopenno", 3}}}});
         },
         Shown{"showBusy", "hideBusy"}, [&] { EXPECT_EQ(net->boxes().getAdventOpenNo(), 3); }},
        {"a transport failure", [&](const plat::Owner& o, Continuation c) { net->cloud().startGame(o, 70001, c); },
         [&] { failLast(); }, Shown{"showBusy", kTransportAlert}, [] {}},
        {"the log-in",
         [&](const plat::Owner& o, Continuation c) {
             net->backend().loginUser(o, {{"username", "u"}, {"password", "p"}}, c);
         },
         [&] { answer(R"({"objectId": "u1", "sessionToken": "r:gone"})"); }, Shown{},
         [&] { EXPECT_EQ(net->backend().rest().sessionToken(), "r:gone"); }},
    };
    for (const Case& c : cases) {
        // The temporary is made just for its size: one round for each kind of owner.
        for (std::size_t k = 0; k < EndingOwners().all().size(); ++k) {
            EndingOwners owners;
            // Copies the pair, since the vector that all() returns is gone after this line.
            const auto [kind, gone] = owners.all()[k];
            SCOPED_TRACE(std::string(c.what) + ", owned by a " + kind);
            // What an earlier case left changed.
            ui.shown.clear();
            ui.restarts = 0;
            // The checks in applied could otherwise pass on what an earlier round left behind,
            // such as 900 gold, an adventopenno of 3 or the token "r:gone".
            loadPlayer();
            net->setBox("adventopenno", 0);
            net->backend().rest().clearSessionToken();
            bool called = false;
            c.start(gone, [&](const Json&) { called = true; });
            // The request is out and its reply has not come: the moment this test is about.
            owners.end();
            c.reply();
            EXPECT_EQ(ui.shown, c.shown);
            c.applied();
            EXPECT_FALSE(called);
            EXPECT_EQ(ui.restarts, 0);
        }
    }
}

// A line holds the name of the call and nothing of its arguments, so neither the user name nor the
// password appears. No reply is given to the three calls, which shows that they are recorded when
// they are made.
TEST_F(CallConventionTest, EveryBackendCallIsRecordedWithoutCredentials) {
    const std::string file = rt.root() + "/record.txt";
    rt.recorder().open(file);
    net->backend().loginUser(owner, {{"username", "device"}, {"password", "secret"}}, {});
    net->backend().createUser(owner, {{"username", "device"}, {"password", "secret"}}, {});
    net->cloud().evolveEquipment(owner, "e1", {});
    // The recorder still has the file open at this point, so its lines must already have been
    // written out to be seen here.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "backend log-in\nbackend sign-up\nbackend evoloveEquipment\n");
}

TEST_F(CallConventionTest, SessionTokenRules) {
    // Before a log-in there is no token, and the header is left out altogether, not sent empty.
    net->cloud().getUser(owner);
    EXPECT_EQ(last().request.headers.count("X-Parse-Session-Token"), 0u);

    net->backend().loginUser(owner, {{"username", "u"}, {"password", "p"}}, {});
    answer(R"({"objectId": "u1", "sessionToken": "r:first"})");
    net->cloud().getUser(owner);
    EXPECT_EQ(last().request.headers.at("X-Parse-Session-Token"), "r:first");

    // A sign-up does not touch the session: it is sent with the token at hand, and the "r:signup"
    // in its reply is not taken over, as the next call still carries "r:first".
    net->backend().createUser(owner, {{"username", "v"}, {"password", "q"}}, {});
    EXPECT_EQ(last().request.headers.at("X-Parse-Session-Token"), "r:first");
    answer(R"({"objectId": "u2", "sessionToken": "r:signup"})", 201);
    net->cloud().getUser(owner);
    EXPECT_EQ(last().request.headers.at("X-Parse-Session-Token"), "r:first");

    // A log-in replaces the token even if its reply has none: the old one is dropped, so that a
    // later call does not go out under the former session.
    net->backend().loginUser(owner, {{"username", "u"}, {"password", "p"}}, {});
    answer(R"({"objectId": "u1"})");
    net->cloud().getUser(owner);
    EXPECT_EQ(last().request.headers.count("X-Parse-Session-Token"), 0u);
}

}  // namespace
}  // namespace ov::test
