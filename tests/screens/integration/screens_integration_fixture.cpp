/*
 * Runs the real client against a local backend by turning frames by hand until replies arrive. The
 * constructor joins settings, art, HTTP, gateway and context, and selects the "prod" server set.
 * runUntil is the loop beneath await and settle, and newPlayer signs in through await. Globals are
 * reset at both ends, so values set by one test do not reach the next.
 */
#include "tests/screens/integration/screens_integration_fixture.h"

#include <chrono>

#include "core/globals.h"
#include "tests/online/integration/devserver_session.h"
#include "tests/online/integration/devserver_settings.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {

using plat::Json;

ScreensIntegrationTest::ScreensIntegrationTest() : rt(plat::Settings::load(devserverSettingsFile())) {
    resetGlobals();
    globals().resourceDirectory = rt.device().documentsDirectory();
    prepareArt(rt, globals().resourceDirectory);
    rt.setHttp(&http);
    net = std::make_unique<ModuleNetwork>(rt, ui);
    context.emplace(rt, *net, globals());
    std::optional<ServerSet> set = readServerSet(rt.settings(), "prod");
    EXPECT_TRUE(set.has_value());
    if (set) net->backend().configure(*set);
    net->backend().setServerTarget("prod");
    net->setLanguage(2);
    net->setServerLocation(3);
}

ScreensIntegrationTest::~ScreensIntegrationTest() { resetGlobals(); }

void ScreensIntegrationTest::runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        http.waitForActivity(20);
        rt.app().advanceFrames(1);
    }
    // Asks once more after the loop, so running out of time is reported as a failure while the
    // test goes on.
    EXPECT_TRUE(done()) << "no reply";
}

void ScreensIntegrationTest::await(const std::function<void(Continuation)>& start) {
    bool got = false;
    start([&got](const Json&) { got = true; });
    runUntil([&] { return got; });
}

void ScreensIntegrationTest::settle() {
    runUntil([&] { return http.openCount() == 0; });
    // Two more frames let the screens act on the last replies.
    rt.app().advanceFrames(2);
}

bool ScreensIntegrationTest::alerted() const {
    // Finding the text at position 0 makes this a prefix test.
    for (const std::string& shown : ui.shown)
        if (shown.rfind("alert:", 0) == 0) return true;
    return false;
}

void ScreensIntegrationTest::newPlayer(const std::string& prefix) {
    newDevicePlayer(*net, prefix, [this](const std::function<void(Continuation)>& start) { await(start); });
    ASSERT_TRUE(net->getLoggedIn());
}

}  // namespace ov::test
