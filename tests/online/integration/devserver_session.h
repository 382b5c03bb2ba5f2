#pragma once
// Waiting for the local backend in integration tests, and a new player made
// the way a new device makes one.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

#include "online/gateway/module_network.h"
#include "platform/net/curl_http_client.h"
#include "tests/online/recording_ui.h"

namespace ov::test {

// Runs frames until done holds; a failure on an alert, or after 30 s.
inline void runFramesUntil(plat::App& app, plat::CurlHttpClient& http, const RecordingUi& ui,
                           const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        http.waitForActivity(20);
        app.advanceFrames(1);
        for (const std::string& shown : ui.shown) {
            if (shown.rfind("alert:", 0) == 0) ADD_FAILURE() << shown;
        }
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_TRUE(done()) << "no reply";
}

// Starts a call and runs frames until it hands on its value (null on a failure).
inline plat::Json awaitReply(plat::App& app, plat::CurlHttpClient& http, const RecordingUi& ui,
                             const std::function<void(Continuation)>& start) {
    std::optional<plat::Json> got;
    start([&got](const plat::Json& value) { got = value; });
    runFramesUntil(app, http, ui, [&] { return got.has_value(); });
    return got.value_or(plat::Json());
}

// Signs a new account up and logs it in, then the tables and afterLogin.
inline void newDevicePlayer(ModuleNetwork& net, const std::string& prefix,
                            const std::function<void(const std::function<void(Continuation)>&)>& await) {
    const std::string name = prefix + "-" + std::to_string(getpid()) + "-" +
                             std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    const plat::Json account = {{"username", name}, {"password", "pw&" + name}};
    plat::LifeToken owner;
    await([&](Continuation done) { net.backend().createUser(owner, account, done); });
    await([&](Continuation done) { net.backend().loginUser(owner, account, done); });
    await([&](Continuation done) { net.cloud().getDataInfos(owner, done); });
    await([&](Continuation done) { net.cloud().afterLogin(owner, done); });
}

}  // namespace ov::test
