// The gateway against the local backend through a proxy that drops one call
// after reading it: the call reaches the peer once, and the player gets the
// transport alert (no second sending on a new connection).

#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>

#include "online/gateway/module_network.h"
#include "online/gateway/server_set.h"
#include "platform/net/curl_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/online/integration/devserver_settings.h"
#include "tests/online/recording_ui.h"
#include "tests/platform/net/dropping_server.h"

namespace ov::test {
namespace {

using plat::Json;

// Puts a proxy between the gateway and the local backend that swallows afterLogin and lets the
// other calls through. A new account is logged in, created and logged in again, each step waiting
// for the reply before it; then afterLogin is sent and must end in an alert, without its
// continuation and without a repeat.
TEST(DroppedCallIntegration, AStateChangingCallTheProxyDropsIsSentOnceAndEndsInTheTransportAlert) {
    plat::TestRuntime rt(plat::Settings::load(devserverSettingsFile()));
    plat::CurlHttpClient http{rt.app()};
    rt.setHttp(&http);
    RecordingUi ui;
    ModuleNetwork net(rt, ui);
    std::optional<ServerSet> set = readServerSet(rt.settings(), "prod");
    ASSERT_TRUE(set.has_value());
    // "http://127.0.0.1:PORT/parse/": the proxy stands on another port in front of it.
    const std::string& endpoint = set->endpoint;
    const std::size_t colon = endpoint.find(':', 7), slash = endpoint.find('/', colon);
    plat::testing::DroppingServer proxy("/functions/afterLogin", "",
                                        std::stoi(endpoint.substr(colon + 1, slash - colon - 1)));
    // endpoint refers to this same string, so the port had to be read before it is overwritten.
    set->endpoint = proxy.url(endpoint.substr(slash));
    net.backend().configure(*set);
    net.backend().setServerTarget("prod");
    net.setLanguage(2);

    // Does not fail on an alert, since an alert is the expected end here.
    auto await = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            http.waitForActivity(20);
            rt.app().advanceFrames(1);
        }
        return done();
    };
    const std::string name = "drop-" + std::to_string(getpid()) + "-" +
                             std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    const Json account = {{"username", name}, {"password", "pw" + name}};
    int replies = 0;
    plat::LifeToken owner;
    // The account does not exist yet, but the failed log-in still hands on a reply, so it is
    // counted.
    net.backend().loginUser(owner, account, [&](const Json&) { ++replies; });
    ASSERT_TRUE(await([&] { return replies == 1; }));
    net.backend().createUser(owner, account, [&](const Json&) { ++replies; });
    ASSERT_TRUE(await([&] { return replies == 2; }));
    net.backend().loginUser(owner, account, [&](const Json&) { ++replies; });
    ASSERT_TRUE(await([&] { return replies == 3; }));
    // Shows that the proxy passes other calls on; without this, the alert below could just mean an
    // unreachable backend.
    ASSERT_TRUE(net.backend().rest().sessionToken()) << "the backend answered through the proxy";

    bool called = false;
    net.cloud().afterLogin(owner, [&](const Json&) { called = true; });
    ASSERT_TRUE(await([&] { return !ui.shown.empty(); }));
    EXPECT_EQ(ui.shown[0], "alert:Failed to communicate with the server|Please check the network status.|Retry");
    // A second sending would be dropped as well and make this 2.
    EXPECT_EQ(proxy.dropped(), 1);
    EXPECT_FALSE(called);
    // http is destroyed before rt, so the runtime must let go of the pointer first.
    rt.setHttp(nullptr);
}

}  // namespace
}  // namespace ov::test
