#pragma once
// Screens against the local backend (devserver/): the real gateway over curl,
// configured for the "prod" server set, with the recording UI and 1x1 art;
// waits that run frames until the backend has answered.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "platform/net/curl_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/online/integration/devserver_session.h"
#include "tests/online/integration/devserver_settings.h"
#include "tests/online/recording_ui.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {

class ScreensIntegrationTest : public ::testing::Test {
protected:
    ScreensIntegrationTest() : rt(plat::Settings::load(devserverSettingsFile())) {
        resetGlobals();
        globals().resourceDirectory = rt.device().documentsDirectory();
        prepareArt(rt, globals().resourceDirectory);
        rt.setHttp(&http);
        net = std::make_unique<ModuleNetwork>(rt, ui);
        setGateway(net.get());
        std::optional<ServerSet> set = readServerSet(rt.settings(), "prod");
        EXPECT_TRUE(set.has_value());
        if (set) net->configure(*set);
        net->setServerTarget("prod");
        net->setLanguage(2);
        net->setServerLocation(3);
    }
    ~ScreensIntegrationTest() override {
        setGateway(nullptr);
        resetGlobals();
    }

    void runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            http.waitForActivity(20);
            rt.app().advanceFrames(1);
        }
        EXPECT_TRUE(done()) << "no reply";
    }
    void await(const std::function<void(Continuation)>& start) {
        bool got = false;
        start([&got](const plat::Json&) { got = true; });
        runUntil([&] { return got; });
    }
    // Runs until the backend has answered every request made so far. (The
    // shared wait fails on any alert; some steps here expect one.)
    void settle() {
        runUntil([&] { return http.openCount() == 0; });
        rt.app().advanceFrames(2);
    }
    bool alerted() const {
        for (const std::string& shown : ui.shown)
            if (shown.rfind("alert:", 0) == 0) return true;
        return false;
    }
    void newPlayer(const std::string& prefix) {
        newDevicePlayer(*net, prefix, [this](const std::function<void(Continuation)>& start) { await(start); });
        ASSERT_TRUE(net->getLoggedIn());
    }

    plat::TestRuntime rt;
    plat::CurlHttpClient http{rt.app()};
    RecordingUi ui;
    std::unique_ptr<ModuleNetwork> net;
};

}  // namespace ov::test
