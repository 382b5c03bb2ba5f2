/*
 * Tests the checks that startup must pass before it goes on. A status file fetched over HTTP picks
 * the server set and tells whether the service is open; then the server's version must equal the
 * client's. Success is known only by the callback, which sets passed, while a refusal shows one
 * system alert whose press exits, opens a page or asks again. Each test starts a check, answers
 * the fake HTTP client or gateway, and reads the globals, events and alerts left behind. The check
 * has to be held while its request is open, because dropping it cancels the request.
 */
#include <gtest/gtest.h>

#include "core/console.h"
#include "core/globals.h"
#include "online/startup/checkstatus.h"
#include "tests/online/startup/startup_fakes.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

class CheckStatusTest : public StartupTest {
protected:
    // Runs the status check alone; `passed` tells whether next ran.
    void checkStatus() {
        // A further call replaces the check of the call before, so each turn of a loop works with
        // a new object. It does not clear passed; loops that depend on it do so themselves.
        check = CheckStatus::create(services);
        check->checkServerStatus([this] { passed = true; });
    }
    std::shared_ptr<CheckStatus> check;
    bool passed = false;
};

TEST_F(CheckStatusTest, AsksForTheStatusFileOfThisVersionWithATimeQuery) {
    checkStatus();
    const auto& request = http.last().request;
    EXPECT_EQ(request.method, "GET");
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // changing time stamp open.
    EXPECT_EQ(request.url.rfind("http://files.test/status_v1.45.json?a=", 0), 0u) << request.url;
    EXPECT_TRUE(request.headers.empty());
    std::string stamp = request.url.substr(request.url.find("?a=") + 3);
    // An empty stamp would also pass the digit test below, as there is no wrong character to find
    // in it, so it is ruled out first.
    EXPECT_FALSE(stamp.empty());
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;
}

// One row of the mapping: target and location go in, and serverTarget and version are what must
// come out.
struct TargetCase {
    const char* target;
    int location;
    const char* serverTarget;
    const char* version;
};

class ServerSetChoice : public CheckStatusTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ServerSetChoice, MapsTargetAndLocationToTheServerSet) {
    const TargetCase& c = GetParam();
    gateway.location = c.location;
    checkStatus();
    plat::Json record = statusRecord();
    record["TARGET"] = c.target;
    answerStatus(record);
    EXPECT_TRUE(passed);
    // Comparing the whole list also proves that the server set was chosen exactly once.
    EXPECT_EQ(gateway.callsNamed("useServerSet"),
              std::vector<std::string>{std::string("useServerSet ") + c.serverTarget});
    EXPECT_EQ(globals().SERVER_TARGET, c.serverTarget);
    EXPECT_EQ(globals().Version, c.version);
    EXPECT_EQ(globals().TARGET_RESOURCE_VERSION, 43);
}

// Location matters only for prod, where 4 turns it into global. Beta gives the same set for 3 and
// 4.
INSTANTIATE_TEST_SUITE_P(Targets, ServerSetChoice,
                         ::testing::Values(TargetCase{"prod", 3, "prod", "v1.45"},
                                           TargetCase{"prod", 4, "global", "GLOBAL"},
                                           TargetCase{"beta", 3, "beta", "BETA"},
                                           TargetCase{"beta", 4, "beta", "BETA"}));

TEST_F(CheckStatusTest, BuildModeOnlyForTheTextTrue) {
    struct Case {
        plat::Json value;
        bool buildMode;
    };
    // Only the lower-case text true switches build mode on. The JSON boolean true does not, nor
    // does the text in capitals.
    for (const Case& c :
         {Case{"true", true}, Case{true, false}, Case{"TRUE", false}, Case{"false", false}, Case{nullptr, false}}) {
        // Build mode silences the console, so it is switched on again for each case; otherwise the
        // first case would hide the probes of the later ones.
        setConsoleEnabled(true);
        std::vector<std::string> printed;
        setConsoleSink([&](const std::string& line) { printed.push_back(line); });
        checkStatus();
        plat::Json record = statusRecord();
        record["BUILDMODE"] = c.value;
        answerStatus(record);
        EXPECT_EQ(globals().BUILDMODE, c.buildMode) << c.value.dump();
        // The probe makes the silence visible: the sink gets no line in build mode and exactly
        // this one otherwise.
        consolePrint("probe");
        EXPECT_EQ(printed.size(), c.buildMode ? 0u : 1u) << c.value.dump();
        // The sink refers to printed, which ends with this turn of the loop, so it must be removed
        // first.
        setConsoleSink({});
    }
}

// Builds its own runtime because the simulator flag belongs to the settings a runtime is made
// from. The record asks for build mode with the right text, yet BUILDMODE must stay false.
TEST(CheckStatusSimulator, NeverSilencesTheConsoleInTheSimulator) {
    plat::Settings settings(plat::Json{{"resourceServerUrl", "http://files.test/"}, {"simulator", true}});
    plat::TestRuntime runtime(settings);
    plat::FakeHttpClient http(runtime.app());
    runtime.setHttp(&http);
    FakeStartupGateway gateway(runtime);
    RecordingSystem system;
    FakeGateway view(runtime);
    GameContext context = freshContext(runtime, view);
    StartupServices services{context, gateway, system, kDeviceKey};
    auto check = CheckStatus::create(services);
    check->checkServerStatus([] {});
    plat::Json record = {{"TARGET", "prod"}, {"TARGET_RESOURCE_VERSION", 43}, {"BUILDMODE", "true"}, {"STATUS", 1}};
    http.answer(http.last().id, plat::Json::array({record}).dump());
    runtime.app().advanceFrames(1);
    EXPECT_EQ(globals().BUILDMODE, false);
    // http is destroyed before runtime, being declared later, so the runtime must let go of it
    // first.
    runtime.setHttp(nullptr);
    resetGlobals();
}

TEST_F(CheckStatusTest, AClosedServiceAlertsExitsAndOpensItsPage) {
    // Only the number 1 means open. The text 1 is treated as closed, just like 0 and 2.
    for (const plat::Json& status : {plat::Json("1"), plat::Json(0), plat::Json(2)}) {
        system = RecordingSystem();
        passed = false;
        checkStatus();
        plat::Json record = statusRecord();
        record["STATUS"] = status;
        answerStatus(record);
        EXPECT_FALSE(passed) << status.dump();
        ASSERT_EQ(system.alerts.size(), 1u);
        EXPECT_EQ(system.alerts[0].title, "Closed");
        EXPECT_EQ(system.alerts[0].text, "Back soon");
        EXPECT_EQ(system.alerts[0].button, "확인");
        system.press();
        // The order matters here: exit is requested first and the page is opened after it.
        EXPECT_EQ(system.events, (std::vector<std::string>{"exit", "openURL https://maker.test/news"}));
    }
}

TEST_F(CheckStatusTest, TheClosedPageOpensOnlyWebAddresses) {
    // An address with another scheme, or none at all, is dropped and the press only exits. The
    // https address in the test above is opened.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "tel:123", ""}) {
        system = RecordingSystem();
        checkStatus();
        plat::Json record = statusRecord();
        record["STATUS"] = 0;
        record["OPENURL"] = url;
        answerStatus(record);
        system.press();
        EXPECT_EQ(system.events, std::vector<std::string>{"exit"}) << url;
    }
}

TEST_F(CheckStatusTest, AnUnreachableStatusFileStopsTheChainAtTheMakersPage) {
    checkStatus();
    http.fail(http.last().id, "could not connect");
    runtime.app().advanceFrames(1);
    ASSERT_EQ(system.alerts.size(), 1u);
    EXPECT_EQ(system.alerts[0].title, "네트워크 오류");
    EXPECT_EQ(system.alerts[0].text, "통신 상태를 확인해주세요.");
    // The count is taken before the press and compared three frames later, to show that an
    // unreachable file leads to the maker's page and not to a new request.
    std::size_t requests = http.sent.size();
    system.press();
    EXPECT_EQ(system.events, std::vector<std::string>{"openURL https://maker.test/"});
    runtime.app().advanceFrames(3);
    EXPECT_EQ(http.sent.size(), requests);
    EXPECT_FALSE(passed);
}

TEST_F(CheckStatusTest, AnUnusableStatusReplyAlertsAndAsksAgain) {
    struct Case {
        std::string body;
        long status;
    };
    // The cases cover a body that is not JSON, an empty one, an object in place of the array, an
    // array without a record, a good record sent with HTTP 500, an unknown target, and a version
    // given as text. Each is handled as a bad reply, not as a closed service.
    for (const Case& c : {Case{"<html>502 Bad Gateway</html>", 200}, Case{"", 200}, Case{"{}", 200}, Case{"[]", 200},
                          Case{plat::Json::array({statusRecord()}).dump(), 500},
                          Case{R"([{"TARGET":"alpha","TARGET_RESOURCE_VERSION":43,"STATUS":1}])", 200},
                          Case{R"([{"TARGET":"prod","TARGET_RESOURCE_VERSION":"43","STATUS":1}])", 200}}) {
        system = RecordingSystem();
        checkStatus();
        http.answer(http.last().id, c.body, c.status);
        runtime.app().advanceFrames(1);
        ASSERT_EQ(system.alerts.size(), 1u) << c.body;
        EXPECT_FALSE(passed);
        std::size_t requests = http.sent.size();
        // The press sends exactly one new request from the same check, and a good reply to it lets
        // startup go on as if nothing had failed.
        system.press();
        EXPECT_EQ(http.sent.size(), requests + 1) << c.body;
        http.answer(http.last().id, plat::Json::array({statusRecord()}).dump());
        runtime.app().advanceFrames(1);
        EXPECT_TRUE(passed) << c.body;
        passed = false;
    }
}

TEST_F(CheckStatusTest, ClientVersionMustEqualTheServersExactly) {
    // The client's version is 40. A server at 39 is refused as well as one at 41, so being newer
    // than the server does not help.
    for (int server : {39, 40, 41}) {
        system = RecordingSystem();
        passed = false;
        check = CheckStatus::create(services);
        // Calls the version step directly, so no status reply is needed first.
        check->checkServerVersion([this] { passed = true; });
        gateway.answer("getServerVersion", server);
        EXPECT_EQ(passed, server == 40) << server;
        if (server == 40) {
            EXPECT_TRUE(system.alerts.empty());
            continue;
        }
        ASSERT_EQ(system.alerts.size(), 1u);
        EXPECT_EQ(system.alerts[0].title, "클라이언트 버전업");
        EXPECT_EQ(system.alerts[0].text, "클라이언트 버전이 변경되었습니다. 업데이트를 진행해 주세요.");
        system.press();
        EXPECT_EQ(system.events, (std::vector<std::string>{"exit", "storePage"}));
    }
}

TEST_F(CheckStatusTest, CheckRunsStatusThenVersionThenNext) {
    check = CheckStatus::create(services);
    check->check([this] { passed = true; });
    // The version is not asked for until the status reply has been accepted, because that reply
    // decides which server set is used.
    EXPECT_FALSE(gateway.waiting("getServerVersion"));
    answerStatus(statusRecord());
    ASSERT_TRUE(gateway.waiting("getServerVersion"));
    EXPECT_FALSE(passed);
    gateway.answer("getServerVersion", 40);
    EXPECT_TRUE(passed);
}

TEST_F(CheckStatusTest, AGoneCheckCancelsItsRequestAndHearsNothing) {
    checkStatus();
    auto id = http.last().id;
    // This drops the test's only reference. The cancelled request shows that the open request does
    // not keep the check alive.
    check.reset();
    EXPECT_EQ(http.cancelled, std::vector<plat::HttpRequestId>{id});
}

}  // namespace
}  // namespace ov::testing
