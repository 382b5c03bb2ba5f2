// The choice a start that skips the chooser applies: the stored one, else the
// unattended setting, else the defaults stand; values no chooser offers are left out.
#include <gtest/gtest.h>

#include "core/startchoice.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/box.h"
#include "tests/core/fake_gateway.h"

namespace ov {
namespace {

TEST(StartChoice, TheStoredChoiceElseTheSettingElseTheDefaults) {
    struct Case {
        const char* what;
        plat::Json stored, unattended;
        int language, server;  // after, from English (2) on ASIA (3)
    };
    const plat::Json none;
    const std::vector<Case> cases{
        {"stored", {{"language", 1}, {"server", 4}}, none, 1, 4},
        {"stored before the setting", {{"language", 1}, {"server", 3}}, {{"language", 2}, {"server", 4}}, 1, 3},
        {"the setting", none, {{"language", 1}, {"server", 4}}, 1, 4},
        {"neither", none, none, 2, 3},
        {"no chooser's values", {{"language", 7}, {"server", "4"}}, none, 2, 3},
        {"a language only", {{"language", 1}}, none, 1, 3},
        {"no record", plat::Json(5), none, 2, 3},
    };
    for (const Case& c : cases) {
        plat::Json settings = plat::Json::object();
        if (!c.unattended.is_null()) settings["development"]["startChoice"] = c.unattended;
        plat::TestRuntime runtime{plat::Settings(settings)};
        testing::FakeGateway fake(runtime);
        fake.language = kLanguageEnglish;
        fake.serverLocation = kServerAsia;
        if (!c.stored.is_null()) fake.getBox().set("selectServer", c.stored);
        applyStoredChoice(runtime, fake);
        EXPECT_EQ(fake.language, c.language) << c.what;
        EXPECT_EQ(fake.serverLocation, c.server) << c.what;
    }
}

}  // namespace
}  // namespace ov
