/*
 * Checks the two gates a start passes: turning the argument list into options, and checking the
 * value types of a parsed settings text. Parsing reports failure in its result, with the options
 * left empty and a reason beside them, while the settings check throws, so the two halves assert
 * differently. Both tables match the wording of the reasons, so rewording a message means changing
 * its row here.
 */
#include <gtest/gtest.h>

#include "app/cli/command_line.h"
#include "app/cli/setting_types.h"

namespace ov {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    // The seed is 2^32 - 1, the largest value 32 bits hold; the rejection table below has the next
    // number up, so the two together pin the limit.
    auto r = parseCommandLine({"--settings", "s.json", "--headless", "--frames", "120", "--screenshot", "a.png",
                               "--record", "run.log", "--scene", "platform.demo", "--seed", "4294967295"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->settingsPath, "s.json");
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_EQ(r.options->screenshotPath, "a.png");
    EXPECT_EQ(r.options->recordPath, "run.log");
    EXPECT_EQ(r.options->scene, "platform.demo");
    EXPECT_EQ(r.options->seed, 4294967295u);
    EXPECT_FALSE(parseCommandLine({}).options->seed) << "no seed asked: the clock's";
}

TEST(CommandLine, ReadsWhereTheTimingsGo) {
    auto r = parseCommandLine({"--headless", "--timings", "t.json"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->timingsPath, "t.json");
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The error column is a fragment searched for in the message. A missing value and a malformed
    // one have different reasons, and leading digits are not enough: "7x" is refused.
    for (const auto& c : std::vector<Case>{{{"--frames", "ten"}, "whole number"},
                                           {{"--frames", "-3"}, "whole number"},
                                           {{"--frames"}, "needs a number"},
                                           {{"--scene"}, "needs a name"},
                                           {{"--seed"}, "needs a number"},
                                           {{"--seed", "-1"}, "whole number"},
                                           {{"--seed", "4294967296"}, "whole number"},
                                           {{"--seed", "7x"}, "whole number"},
                                           {{"--timings"}, "needs a file"},
                                           {{"--fly"}, "unknown argument"}}) {
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.options);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_TRUE(parseCommandLine({"--help"}).helpAsked);
}

// A value of the wrong type is refused with its key; one of the right type, or none, is not.
TEST(SettingTypes, AWrongTypeIsRefusedNamingItsKey) {
    struct Case {
        const char* settings;
        const char* key;  // empty: accepted
    };
    for (const Case& c : std::vector<Case>{
             {R"({"fonts": 5})", "\"fonts\" must be an object"},
             {R"({"backend": {"timeoutSeconds": "30"}})", "\"backend.timeoutSeconds\" must be a number"},
             {R"({"backend": 30})", "\"backend\" must be an object"},
             {R"({"simulator": "yes"})", "\"simulator\" must be true or false"},
             {R"({"development": {"startChoice": [1, 3]}})", "\"development.startChoice\" must be an object"},
             {R"({"resourceServerUrl": null})", "\"resourceServerUrl\" must be a text"},
             {R"({"fonts": {}, "backend": {"timeoutSeconds": 2.5}, "simulator": true, "somethingElse": 5})", ""},
             {"{}", ""},
         }) {
        // Parsed outside the try block, so a text that fails to load fails the test and can't pass
        // for a refused type.
        const plat::Settings settings = plat::Settings::fromText(c.settings, "s.json");
        // The accepted rows also show that a fraction counts as a number and that an unknown key
        // is let through.
        if (*c.key == 0) {
            EXPECT_NO_THROW(checkSettingTypes(settings, "s.json")) << c.settings;
            continue;
        }
        try {
            checkSettingTypes(settings, "s.json");
            ADD_FAILURE() << "accepted " << c.settings;
        } catch (const plat::SettingsError& e) {
            // The whole message is compared, prefix included: the first row expects settings file
            // s.json: "fonts" must be an object.
            EXPECT_EQ(std::string(e.what()), std::string("settings file s.json: ") + c.key);
        }
    }
}

}  // namespace
}  // namespace ov
