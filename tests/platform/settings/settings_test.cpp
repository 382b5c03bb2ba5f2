/*
 * Checks that settings loaded from a JSON file answer dotted lookups, and that a missing or broken
 * file fails with an error saying why. Each test writes its text to the same path in a temporary
 * folder and loads it from there, so a file must be loaded before the next one is written over it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/runtime.h"
#include "platform/settings/settings.h"

namespace plat {
namespace {

struct SettingsFile : ::testing::Test {
    TempFolder folder;
    std::string write(const std::string& text) {
        std::string path = folder.path() + "/settings.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(path) << text;
        return path;
    }
    std::string errorOf(const std::string& path) {
        try {
            Settings::load(path);
        } catch (const SettingsError& e) {
            return e.what();
        }
        // Empty when the load succeeds; searching it for a phrase then gives npos, and the
        // expectation fails.
        return "";
    }
};

TEST_F(SettingsFile, DottedLookupsWithFallbacks) {
    auto s = Settings::load(write(R"({"log":{"host":"h","port":7},"simulator":true})"));
    EXPECT_EQ(s.text("log.host"), "h");
    EXPECT_EQ(s.number("log.port"), 7);
    EXPECT_TRUE(s.flag("simulator"));
    EXPECT_EQ(s.text("log.missing", "d"), "d");
    EXPECT_EQ(s.text("log.port", "notText"), "notText");
    EXPECT_EQ(s.find("log.host.deeper"), nullptr);
    EXPECT_THROW(s.require("nothing"), SettingsError);
}

TEST_F(SettingsFile, ProblemsNameTheFileAndTheProblem) {
    std::string missing = folder.path() + "/none.json";
    EXPECT_NE(errorOf(missing).find(missing), std::string::npos);
    std::string bad = write("{\"a\": ");
    EXPECT_NE(errorOf(bad).find("malformed JSON"), std::string::npos);
    EXPECT_NE(errorOf(write("[1,2]")).find("JSON object"), std::string::npos);
    EXPECT_NE(errorOf(write("{\"a\":" + std::string(100000, '['))).find("nested too deeply"), std::string::npos);
    EXPECT_NE(errorOf(write("{\"a\": 2.5E44444}")).find("malformed JSON"), std::string::npos);
}

}  // namespace
}  // namespace plat
