/*
 * Checks that a TestRuntime is the current runtime for as long as it lives, that the free
 * shorthand functions act on it, and that a device id outlasts the Device that made it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/runtime.h"

namespace plat {
namespace {

TEST(TestRuntimeSetup, InstallsItselfWithFreshFoldersAndCleansUp) {
    std::string root;
    {
        TestRuntime rt(Settings(Json{{"simulator", true}}));
        // Copied out of the block, since the runtime is gone when the folder is looked for again.
        root = rt.root();
        EXPECT_EQ(&Runtime::current(), &rt);
        EXPECT_TRUE(std::filesystem::is_directory(rt.device().documentsDirectory()));
        EXPECT_TRUE(rt.app().simulator());
        EXPECT_TRUE(rt.app().clock().isVirtual());
        std::string id = rt.device().deviceId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(rt.device().deviceId(), id);
        rt.boxes().box("ostravine").set("k", 1);
        rt.boxes().box("ostravine").save();
        EXPECT_TRUE(std::filesystem::exists(rt.device().documentsDirectory() + "/ostravine.box"));
        EXPECT_EQ(rt.stage().numChildren(), 1);  // the scenes' layer
    }
    EXPECT_FALSE(Runtime::installed());
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(TestRuntimeSetup, ShorthandsReachTheInstalledRuntime) {
    TestRuntime rt;
    int fired = 0;
    performWithDelay(app().lifetime(), 100, [&](const TimerEvent&) { ++fired; });
    // Virtual time moves just when told to, so the timer is due exactly here.
    rt.app().advanceMs(100);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(getTimer(), 100, 1e-6);
    int r = random(1, 6);
    EXPECT_TRUE(r >= 1 && r <= 6);
}

TEST(TestRuntimeSetup, DeviceIdIsKeptAcrossRuns) {
    TempFolder docs;
    DeviceConfig config;
    config.documentsDirectory = docs.path();
    // Each Device is a temporary of its own. They share nothing but the documents folder, so the
    // id must be stored there.
    std::string first = Device(config).deviceId();
    EXPECT_EQ(Device(config).deviceId(), first);
}

}  // namespace
}  // namespace plat
