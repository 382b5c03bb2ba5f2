// The play scripts of tests/play/ against the local backend, each from a
// first start in a fresh documents folder: the script plays to its end, and
// the record holds the lines of its .expect file in that order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"
#include "tests/app/integration/record_lines.h"

namespace {

using ov::testing::inOrder;
using ov::testing::readLines;

std::string sourceDir() {
    const char* source = std::getenv("OV_SOURCE_DIR");
    return source ? source : ".";
}

// The record lines a script must leave, in order; "#" lines are comments.
std::vector<std::string> expectedLines(const std::string& path) {
    std::vector<std::string> out;
    for (const std::string& line : readLines(path)) {
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}

class PlayScript : public ::testing::TestWithParam<std::string> {};

TEST_P(PlayScript, PlaysToItsEndWithTheExpectedRecord) {
    const char* file = std::getenv("OV_DEV_SETTINGS");
    const std::string backendSettings = file ? file : sourceDir() + "/devserver/run/ostravine.settings.json";
    std::ifstream in(backendSettings);
    auto settings = plat::parseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(settings) << "no settings of the local backend at " << backendSettings;
    plat::TempFolder folder;
    (*settings)["documentsDirectory"] = folder.path() + "/documents";
    const std::string settingsPath = folder.path() + "/settings.json";
    std::ofstream(settingsPath) << settings->dump(2);

    const std::string script = sourceDir() + "/tests/play/" + GetParam();
    const std::string record = folder.path() + "/record.log";
    const std::string out = folder.path() + "/out.txt";
    const std::string command = std::string("cd '") + folder.path() + "' && '" + OV_GAME_BINARY +
                                "' --headless --settings '" + settingsPath + "' --play '" + script +
                                ".play' --record '" + record + "' > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    const auto lines = readLines(record);
    std::string failure;
    for (const std::string& line : lines) {
        if (line.rfind("play failed", 0) == 0) failure = line;
    }
    EXPECT_EQ(status, 0) << failure << "\n" << command;
    EXPECT_TRUE(inOrder(lines, expectedLines(script + ".expect")));
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayScript, ::testing::Values("first-hour", "defeat", "options"));

}  // namespace
