// A hub call whose connection the peer drops after reading it reaches the
// peer once and ends as a transport failure; over real HTTP.
#include "platform/net/curl_http_client.h"

#include "tests/hub/hub_fixture.h"
#include "tests/platform/net/dropping_server.h"

#include <chrono>

namespace ov::hub::testing {
namespace {

TEST(HubAtMostOnce, ADroppedItemAddIsSentOnceAndFails) {
    // Every other call is answered as a successful log-in; the add (its SOAPAction) is dropped.
    plat::testing::DroppingServer peer("/itemsdata", plainReply("<login error=\"0\" authid=\"abc\"/>"));
    plat::App app{std::make_unique<plat::VirtualClock>()};
    plat::CurlHttpClient http{app};
    Vostel client{http, sampleSettings()};
    VostelOptions options;
    options.host = "127.0.0.1";
    options.port = peer.port();
    options.secretLevel = SecretLevel::SECRET_NONE;
    options.timeout = 10;
    ASSERT_TRUE(client.setOptions(options));
    auto callAndWait = [&](const std::function<void(HubListener)>& call) {
        RecordingListener heard;
        call(heard.listener());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while ((heard.events.empty() || !heard.last().ended()) && std::chrono::steady_clock::now() < giveUp) {
            http.waitForActivity(5);
            app.advanceFrames(1);
        }
        return heard.events.empty() ? HubEvent{} : heard.last();
    };

    // The log-in leaves a kept-alive connection behind.
    callAndWait([&](HubListener l) { client.auth().Login(l, AUTH_TYPE_VOSTEL, "player", "secret"); });
    ASSERT_TRUE(client.isLoggedIn());
    const HubEvent added = callAndWait([&](HubListener l) {
        client.item().ItemsData(l, {{{"itemid", 5}, {"itemcount", 2}, {"operator", 1}}});
    });
    EXPECT_EQ(peer.dropped(), 1);
    EXPECT_TRUE(added.isError);
    ASSERT_TRUE(added.vostel);
    EXPECT_EQ(added.vostel->error, ERROR_CLIENT_TIMEOUT);
}

}  // namespace
}  // namespace ov::hub::testing
