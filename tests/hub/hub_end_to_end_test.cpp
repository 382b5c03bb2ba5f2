// The hub client against a SOAP fixture service on 127.0.0.1, over real HTTP.
#include "hub/vostel_helper.h"
#include "platform/net/curl_http_client.h"

#include "tests/hub/hub_fixture.h"
#include "tests/hub/operation_cases.h"
#include "tests/hub/soap_fixture_server.h"
#include "tests/hub/time_zone_guard.h"

#include <chrono>

namespace ov::hub::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPassword = "open sesame+1";

class HubEndToEnd : public ::testing::Test {
protected:
    VostelOptions options(SecretLevel level) const {
        VostelOptions options;
        options.host = "127.0.0.1";
        options.port = server.port();
        options.secretLevel = level;
        options.timeout = 10.0;  // generous: the machine may be busy
        return options;
    }

    // Runs network steps until the condition holds (or a generous deadline passes).
    template <typename Condition>
    bool pumpUntil(Condition condition, std::chrono::milliseconds limit = 15000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            http.waitForActivity(5);
            app.advanceFrames(1);
        }
        return true;
    }

    // Calls one operation and waits for its end.
    HubEvent callAndWait(const std::function<void(HubListener)>& call) {
        RecordingListener heard;
        call(heard.listener());
        EXPECT_TRUE(pumpUntil([&] { return !heard.events.empty() && heard.last().ended(); }));
        return heard.events.empty() ? HubEvent{} : heard.last();
    }

    void logIn() {
        const HubEvent event =
            callAndWait([&](HubListener l) { client.auth().Login(l, AUTH_TYPE_VOSTEL, "player", kPassword); });
        ASSERT_EQ(event.vostel->error, SUCCESS);
        ASSERT_TRUE(client.isLoggedIn());
    }

    TimeZoneGuard zone{"Asia/Seoul"};
    SoapFixtureServer server{sampleSettings().defaultKey, sampleSettings().defaultGameId, kPassword};
    plat::App app{std::make_unique<plat::VirtualClock>()};
    plat::CurlHttpClient http{app};  // closes its connections before the server goes
    Vostel client{http, sampleSettings()};
};

TEST_F(HubEndToEnd, SpeaksEveryProtectionLevelAndAnswersEveryOperation) {
    for (const SecretLevel level : {SecretLevel::SECRET_NONE, SecretLevel::SECRET_BASE64, SecretLevel::SECRET_AES128}) {
        ASSERT_TRUE(client.setOptions(options(level)));
        const HubEvent info = callAndWait([&](HubListener l) { client.auth().GameInfo(l); });
        EXPECT_EQ(info.vostel->error, SUCCESS);
        EXPECT_EQ(info.vostel->fields.at("service"), "Auth");
        logIn();
    }
    for (const OperationCase& c : operationCases()) {
        // The session-changing calls have tests of their own.
        if (c.operation == HubOperation::Login || c.operation == HubOperation::Logout ||
            c.operation == HubOperation::UserDropOut) {
            continue;
        }
        const HubEvent event = callAndWait([&](HubListener l) { c.invoke(client, l); });
        ASSERT_TRUE(event.vostel) << c.name;
        EXPECT_EQ(event.vostel->error, SUCCESS) << c.name;
        EXPECT_FALSE(event.isError) << c.name;
    }
    const HubEvent logout = callAndWait([&](HubListener l) { client.auth().Logout(l); });
    EXPECT_EQ(logout.vostel->error, SUCCESS);
    EXPECT_FALSE(client.isLoggedIn());

    std::vector<std::string> protections;
    for (const auto& received : server.received()) {
        if (protections.empty() || protections.back() != received.protection)
            protections.push_back(received.protection);
    }
    EXPECT_EQ(protections, (std::vector<std::string>{"plain", "S064/", "S128/", "S128*"}));
    EXPECT_EQ(server.received().size(), 3u * 2u + 43u + 1u);
}

TEST_F(HubEndToEnd, ListRepliesArriveInOrder) {
    ASSERT_TRUE(client.setOptions(options(SecretLevel::SECRET_AES128)));
    logIn();
    const HubEvent event = callAndWait([&](HubListener l) { client.team().TeamInfos(l, 1); });
    ASSERT_EQ(event.vostel->list.size(), 2u);
    EXPECT_EQ(event.vostel->list[0].at("n"), "1");
    EXPECT_EQ(event.vostel->list[1].at("n"), "2");
}

TEST_F(HubEndToEnd, AWrongPasswordAndAServiceErrorArriveAsReplies) {
    ASSERT_TRUE(client.setOptions(options(SecretLevel::SECRET_AES128)));
    const HubEvent refused =
        callAndWait([&](HubListener l) { client.auth().Login(l, AUTH_TYPE_VOSTEL, "player", "wrong"); });
    EXPECT_EQ(refused.vostel->error, ERROR_SERVER_PASSWORD);
    EXPECT_FALSE(client.isLoggedIn());

    logIn();
    server.setServiceError("eventinfos", ERROR_SERVER_MSG_VALID);
    const HubEvent failed = callAndWait([&](HubListener l) { client.event().EventInfos(l, 1); });
    EXPECT_FALSE(failed.isError);
    EXPECT_EQ(failed.vostel->error, ERROR_SERVER_MSG_VALID);
}

TEST_F(HubEndToEnd, AReplyPastTheTimeOutIsATransportFailure) {
    VostelOptions quick = options(SecretLevel::SECRET_AES128);
    quick.timeout = 0.2;
    ASSERT_TRUE(client.setOptions(quick));
    logIn();
    server.setDelay("teaminfos", 700ms);
    const HubEvent event = callAndWait([&](HubListener l) { client.team().TeamInfos(l, 1); });
    EXPECT_TRUE(event.isError);
    EXPECT_EQ(event.vostel->error, ERROR_CLIENT_TIMEOUT);
}

TEST_F(HubEndToEnd, ACancelledCallReportsNothing) {
    ASSERT_TRUE(client.setOptions(options(SecretLevel::SECRET_AES128)));
    logIn();
    server.setDelay("bannerinfos", 150ms);
    RecordingListener heard;
    client.event().BannerInfos(heard.listener());
    client.Cancel();
    // Long enough for the reply to have come back had it not been cancelled.
    pumpUntil([] { return false; }, 400ms);
    EXPECT_TRUE(heard.events.empty());
    const HubEvent after = callAndWait([&](HubListener l) { client.event().BannerInfos(l); });
    EXPECT_EQ(after.vostel->error, SUCCESS);
}

TEST_F(HubEndToEnd, ChargeItemLoadsRechargesAndSaves) {
    ASSERT_TRUE(client.setOptions(options(SecretLevel::SECRET_AES128)));
    logIn();
    server.setServerTime("2024-07-01 12:00:00.000");
    server.setItem(101, {.count = 2, .type = 7, .attr = 0, .upTime = "2024-07-01 12:00:00.000"});
    server.setItem(102, {.count = 0, .type = 8, .attr = 0, .upTime = "2024-07-01 11:59:35.000"});

    plat::VirtualClock clock;
    ChargeItem counter(client, clock, 101, 102, 10, 5);
    ASSERT_TRUE(pumpUntil([&] { return counter.isLoaded(); }));
    EXPECT_EQ(counter.getItemCount(), 2);
    EXPECT_EQ(counter.getRemainTime(), 5);  // 25 s since the charge start

    EXPECT_EQ(counter.update(), ChargeItem::UPDATE_STATE_WITHOUTSYNC);
    EXPECT_EQ(counter.getItemCount(), 4);
    ASSERT_TRUE(pumpUntil([&] { return server.item(102).attr == 5; }));
    EXPECT_EQ(server.item(101).count, 4);

    EXPECT_TRUE(counter.addItemCount(-3));
    ASSERT_TRUE(pumpUntil([&] { return counter.getItemCount() == 1; }));
    EXPECT_EQ(server.item(101).count, 1);

    // A fresh load reads back what was saved: 5 s run at 12:00:00, now 12:00:02.
    EXPECT_EQ(server.item(102).attr, 5);
    server.setServerTime("2024-07-01 12:00:02.000");
    EXPECT_TRUE(counter.sync());
    ASSERT_TRUE(pumpUntil([&] { return counter.getRemainTime() == 3; }));
    EXPECT_EQ(counter.getItemCount(), 1);
}

}  // namespace
}  // namespace ov::hub::testing
