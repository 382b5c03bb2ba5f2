// The executable against the local backend: "dev.battle" signs in, starts
// stage 1001 with hero 20001 and fights it by auto attack to the result
// screen; the record shows startGame, one endGame and the scene changes,
// and getUser afterwards holds the reply's gold and experience. The
// development stage 9901 (the hero's HP set to 1), fought without auto
// attack, ends at the defeat.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"
#include "tests/app/integration/record_lines.h"

namespace {

using ov::testing::countStarting;
using ov::testing::inOrder;
using ov::testing::joined;
using ov::testing::readLines;

// The number after `key` in the first line starting with `prefix`.
std::optional<double> numberAfter(const std::vector<std::string>& lines, const std::string& prefix,
                                  const std::string& key) {
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) != 0) continue;
        const std::regex pattern(key + " (-?[0-9.]+)");
        std::smatch m;
        if (std::regex_search(line, m, pattern)) return std::stod(m[1]);
    }
    return std::nullopt;
}

class BattleRunTest : public ::testing::Test {
protected:
    BattleRunTest() {
        settings = ov::testing::localBackendSettings();
        settings["documentsDirectory"] = folder.path() + "/documents";
        settings["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
        // A first start plays the opening cut-scene (taps move its speech boxes on) and reaches the title.
        settings["development"]["tapEveryMs"] = 700;
        runGame("install", "", 1500);
        settings["development"].erase("tapEveryMs");
    }

    std::vector<std::string> runGame(const std::string& name, const std::string& scene, int frames) {
        const std::string settingsPath = folder.path() + "/" + name + ".settings.json";
        std::ofstream(settingsPath) << settings.dump(2);
        const std::string record = folder.path() + "/" + name + ".log";
        std::string command = std::string("'") + OV_GAME_BINARY + "' --headless --frames " + std::to_string(frames) +
                              " --settings '" + settingsPath + "' --record '" + record + "'";
        if (!scene.empty()) command += " --scene " + scene;
        command += " > '" + folder.path() + "/" + name + ".out' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readLines(record);
    }

    plat::TempFolder folder;
    plat::Json settings;
};

TEST_F(BattleRunTest, Stage1001RunsToTheResultAndTheRewardsReachThePlayer) {
    const auto run = runGame("battle", "dev.battle", 9000);
    EXPECT_TRUE(inOrder(
        run, {"scene dev.battle", "backend afterLogin", "devbattle gold before", "backend startGame",
              "scene scene.loadingscene", "scene scene.playscene.playscene", "battle cleared 1001", "backend endGame",
              "scene scene.resultscene.resultscene", "result run stage 1001", "backend getUser", "result reloaded"}));
    EXPECT_EQ(countStarting(run, "backend endGame"), 1) << joined(run);
    EXPECT_EQ(countStarting(run, "alert"), 0) << joined(run);
    const auto before = numberAfter(run, "devbattle", "gold before");
    const auto earned = numberAfter(run, "result run", "earnedGold");
    const auto charExp = numberAfter(run, "result run", "charExp");
    const auto gold = numberAfter(run, "result reloaded", "gold");
    const auto exp = numberAfter(run, "result reloaded", "exp");
    ASSERT_TRUE(before && earned && charExp && gold && exp) << joined(run);
    EXPECT_GT(*earned, 0);
    EXPECT_DOUBLE_EQ(*gold, *before + *earned);
    EXPECT_DOUBLE_EQ(*exp, *charExp);
}

TEST_F(BattleRunTest, TheDefeatStageEndsAtTheDefeat) {
    settings["devBattle"] = {{"stageID", 9901}, {"autoAttack", false}};
    const auto run = runGame("defeat", "dev.battle", 3600);
    EXPECT_TRUE(inOrder(run, {"backend startGame", "scene scene.playscene.playscene", "battle defeat 9901"}));
    EXPECT_EQ(countStarting(run, "backend endGame"), 0) << joined(run);
    EXPECT_EQ(countStarting(run, "scene scene.resultscene.resultscene"), 0);
}

}  // namespace
