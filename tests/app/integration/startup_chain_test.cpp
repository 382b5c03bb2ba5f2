// The executable against the local backend (devserver/): from the first
// scene to the opening cut-scene and the title on a fresh documents
// directory, then again with the packs installed. Read from --record.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"

namespace {

std::string backendSettingsFile() {
    if (const char* file = std::getenv("OV_DEV_SETTINGS")) return file;
    const char* source = std::getenv("OV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/devserver/run/ostravine.settings.json";
}

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whether `expected` appears in `lines` in this order (other lines between).
::testing::AssertionResult inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at].rfind(want, 0) != 0) ++at;
        if (at == lines.size()) {
            std::string all;
            for (const std::string& line : lines) all += "\n  " + line;
            return ::testing::AssertionFailure() << "missing, in order: \"" << want << "\" in" << all;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

int countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
    return n;
}

class StartupChainTest : public ::testing::Test {
protected:
    StartupChainTest() {
        std::optional<plat::Json> backend = plat::parseJson([] {
            std::ifstream in(backendSettingsFile());
            return std::string(std::istreambuf_iterator<char>(in), {});
        }());
        EXPECT_TRUE(backend) << "no settings of the local backend at " << backendSettingsFile();
        plat::Json settings = backend.value_or(plat::Json::object());
        settings["documentsDirectory"] = folder.path() + "/documents";
        settings["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
        settingsPath = folder.path() + "/settings.json";
        std::ofstream(settingsPath) << settings.dump(2);
    }

    std::vector<std::string> runGame(const std::string& name) {
        std::string record = folder.path() + "/" + name + ".log";
        std::string command = std::string("'") + OV_GAME_BINARY + "' --headless --frames 900 --settings '" +
                              settingsPath + "' --record '" + record + "' > '" + folder.path() + "/" + name +
                              ".out' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readLines(record);
    }

    plat::TempFolder folder;
    std::string settingsPath;
};

TEST_F(StartupChainTest, AFreshInstallDownloadsSignsUpAndPlaysTheOpeningThenAgainStraightToTheTitle) {
    std::vector<std::string> first = runGame("first");
    EXPECT_TRUE(inOrder(first, {"scene scene.initscene", "scene scene.beforetitlescene", "http GET http://",
                                "startup server set prod, packs up to 43", "backend getServerVersion",
                                "http GET ostravine_resouces_v42_eng.zip", "startup pack 42 installed",
                                "http GET ostravine_resouces_v43_eng.zip", "startup pack 43 installed",
                                "backend getDataInfo", "backend log-in", "backend log-in refused", "backend sign-up",
                                "backend getDataInfo", "backend log-in", "backend afterLogin",
                                "startup live popup and comm", "scene scene.eventscene", "backend refreshIfShowedEvent",
                                "scene scene.titlescene.titlescene"}));
    EXPECT_EQ(countStarting(first, "alert"), 0);
    EXPECT_EQ(countStarting(first, "scene scene.titlescene.titlescene"), 1);

    std::vector<std::string> second = runGame("second");
    EXPECT_TRUE(inOrder(second, {"scene scene.initscene", "scene scene.beforetitlescene", "backend getServerVersion",
                                 "backend getDataInfo", "backend log-in", "backend afterLogin",
                                 "scene scene.titlescene.titlescene"}));
    EXPECT_EQ(countStarting(second, "http GET ostravine_resouces"), 0);
    EXPECT_EQ(countStarting(second, "backend sign-up"), 0);
    EXPECT_EQ(countStarting(second, "scene scene.eventscene"), 0);
    EXPECT_EQ(countStarting(second, "alert"), 0);
}

}  // namespace
