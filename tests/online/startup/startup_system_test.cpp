/*
 * Drives the startup system's alert and push registration against fakes: touches go in through the
 * test runtime's input, and push results are fired by hand on the fake push service. The fixture's
 * members are built in declaration order from the runtime down, so moving one above something it
 * takes would break construction.
 */
#include <gtest/gtest.h>

#include "online/startup/startup_system.h"
#include "tests/core/fake_gateway.h"
#include "tests/core/test_context.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/services/desktop_services.h"
#include "platform/widget/alert.h"

namespace ov::testing {
namespace {

class StartupSystemTest : public ::testing::Test {
protected:
    StartupSystemTest() {
        const std::string font = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
        plat::FontLibrary::shared().setMapping({{"default", font}, {"NanumGothic", font}});
    }
    void press(plat::Point p) {
        rt.input().touch(plat::TouchPhase::Began, p.x, p.y);
        rt.input().touch(plat::TouchPhase::Ended, p.x, p.y);
    }
    plat::TestRuntime rt{plat::Settings(plat::Json{{"push", {{"applicationCode", "0A1B2-34567"}}},
                                                   {"store", {{"iosAppId", "42"}, {"androidPackage", "com.x"}}}})};
    plat::AlertService alerts{rt};
    plat::FakeServices fakes{rt};
    FakeGateway gateway{rt};
    GameContext context = freshContext(rt, gateway);
    PlatformStartupSystem system{context};
};

TEST_F(StartupSystemTest, AnAlertIsDrawnAndItsButtonRunsTheAction) {
    int pressed = 0;
    system.alert("Network error", "Check the network.", "Confirm", [&] { ++pressed; });
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.topTitle(), "Network error");
    // One touch at the button both runs the action and takes the alert down; the test never closes
    // it itself.
    press(alerts.buttonCentre(1));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(alerts.count(), 0);
}

TEST_F(StartupSystemTest, PushRegistersUnderTheSettingsCodeAndReportsOnlyFailures) {
    int failures = 0;
    system.registerPush([&] { ++failures; });
    EXPECT_EQ(fakes.push.registeredCodes, std::vector<std::string>{"0A1B2-34567"});
    // A token and an incoming message both leave the count at 0; only failed() reaches the
    // callback given to registerPush.
    fakes.push.registered("token");
    fakes.push.incoming(plat::Json::object());
    EXPECT_EQ(failures, 0);
    fakes.push.failed("no service");
    EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace ov::testing
