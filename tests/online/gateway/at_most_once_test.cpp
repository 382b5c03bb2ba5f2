// A backend call whose connection the peer drops after reading it reaches the
// peer once, and ends in the transport alert; over real HTTP.

#include <gtest/gtest.h>

#include <chrono>

#include "online/gateway/module_network.h"
#include "platform/net/curl_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/online/recording_ui.h"
#include "tests/platform/net/dropping_server.h"

namespace ov::test {
namespace {

using plat::Json;

TEST(BackendAtMostOnce, ADroppedCallIsSentOnceAndEndsInTheTransportAlert) {
    // The path names the call whose connection is dropped; the log-in is answered with the JSON,
    // which therefore carries a session token.
    plat::testing::DroppingServer peer("/functions/afterLogin", R"({"objectId":"u1","sessionToken":"r:1"})");
    plat::TestRuntime rt;
    plat::CurlHttpClient http{rt.app()};
    rt.setHttp(&http);
    RecordingUi ui;
    ModuleNetwork net(rt, ui);
    net.backend().configure(ServerSet{"v1.45", "app-id", std::string("rest-key"), peer.url("/parse/")});
    net.setLanguage(2);
    // Bytes arrive in real time but callbacks run in frames, so each turn waits briefly for the
    // network and then advances one frame. After 15 seconds it gives up without failing; the
    // checks after it do that.
    auto runUntil = [&](auto done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            http.waitForActivity(5);
            rt.app().advanceFrames(1);
        }
    };

    bool loggedIn = false;  // leaves a kept-alive connection behind
    plat::LifeToken owner;
    // An HTTP client may resend a request by itself when a reused connection dies before the
    // reply. The log-in creates that situation for the call that follows.
    net.backend().loginUser(owner, Json{{"username", "u"}, {"password", "p"}}, [&](const Json&) { loggedIn = true; });
    runUntil([&] { return loggedIn; });
    ASSERT_TRUE(loggedIn);

    bool called = false;
    net.cloud().afterLogin(owner, [&](const Json&) { called = true; });
    runUntil([&] { return !ui.shown.empty(); });
    // A resent request would meet the same drop and raise the count to 2.
    EXPECT_EQ(peer.dropped(), 1);
    EXPECT_TRUE(ui.has("alert:Failed to communicate with the server|Please check the network status.|Retry"));
    EXPECT_FALSE(called);
    // http is declared after rt and so destroyed before it; the runtime must not be left with a
    // pointer to it.
    rt.setHttp(nullptr);
}

}  // namespace
}  // namespace ov::test
