#pragma once
// Screens against the local backend: the real gateway over curl, pointed at
// the running devserver as the sample choice starts it (English, server 3),
// with the recording UI and 1x1 art; frames run until a reply has come.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "online/gateway/module_network.h"
#include "platform/net/curl_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/online/recording_ui.h"

namespace ov::test {

class ScreensIntegrationTest : public ::testing::Test {
protected:
    ScreensIntegrationTest();
    ~ScreensIntegrationTest() override;

    // Runs frames until done holds (30 s at most); alerts do not stop it.
    void runUntil(const std::function<bool()>& done);
    void await(const std::function<void(Continuation)>& start);
    // Runs until the backend has answered every request made so far.
    void settle();
    bool alerted() const;
    // A new account made as a new device makes one.
    void newPlayer(const std::string& prefix);

    plat::TestRuntime rt;
    plat::CurlHttpClient http{rt.app()};
    RecordingUi ui;
    std::unique_ptr<ModuleNetwork> net;
    // Who the tests' calls are made for.
    plat::LifeToken owner;
};

}  // namespace ov::test
