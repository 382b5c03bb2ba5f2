// The boss stages against the local backend: "dev.battle" fights each weekday
// dungeon and the advent stage by auto attack to its clear and one endGame,
// and a run on the tree's stage ends with a screenshot while its laser burns.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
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

class BossStagesTest : public ::testing::Test {
protected:
    // One account for the suite: signed up, past the opening, at the title.
    static void SetUpTestSuite() {
        folder = new plat::TempFolder();
        base = new plat::Json(ov::testing::localBackendSettings());
        (*base)["documentsDirectory"] = folder->path() + "/documents";
        (*base)["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
        plat::Json install = *base;
        install["development"]["tapEveryMs"] = 700;
        run("install", install, "", 1500);
    }
    static void TearDownTestSuite() {
        delete base;
        base = nullptr;
        delete folder;
        folder = nullptr;
    }

    // "dev.battle" with these settings, playing `play` (docs/play.md) or `frames` frames.
    static std::vector<std::string> run(const std::string& name, const plat::Json& settings, const std::string& play,
                                        int frames = 0, const std::string& extra = "") {
        const std::string settingsPath = folder->path() + "/" + name + ".settings.json";
        std::ofstream(settingsPath) << settings.dump(2);
        const std::string record = folder->path() + "/" + name + ".log";
        std::string command = std::string("cd '") + folder->path() + "' && '" + OV_GAME_BINARY + "' --headless" +
                              " --settings '" + settingsPath + "' --record '" + record + "' --scene dev.battle";
        if (!play.empty()) {
            const std::string playPath = folder->path() + "/" + name + ".play";
            std::ofstream(playPath) << play;
            command += " --play '" + playPath + "'";
        }
        if (frames) command += " --frames " + std::to_string(frames);
        command += extra;
        command += " > '" + folder->path() + "/" + name + ".out' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command << joined(readLines(record));
        return readLines(record);
    }

    // The stage fought by auto attack.
    static plat::Json stageSettings(int stage, int hero = 0) {
        plat::Json settings = *base;
        settings["devBattle"] = {{"stageID", stage}};
        if (hero) settings["devBattle"]["heroNo"] = hero;
        return settings;
    }

    static plat::TempFolder* folder;
    static plat::Json* base;
};

plat::TempFolder* BossStagesTest::folder = nullptr;
plat::Json* BossStagesTest::base = nullptr;

TEST_F(BossStagesTest, EveryBossStageRunsToItsClear) {
    struct Stage {
        int id, hero;
    };
    // Toffe stays back at x 850: the ranged hero fights its stage.
    const Stage stages[] = {{8101, 0}, {8102, 0}, {8103, 0}, {8104, 20002}, {8105, 0}, {8106, 0}, {8107, 0}, {9001, 0}};
    for (const Stage& stage : stages) {
        const std::string id = std::to_string(stage.id);
        const auto lines = run("stage" + id, stageSettings(stage.id, stage.hero),
                               "wait scene scene.resultscene.resultscene 30000\nwait 60\n");
        EXPECT_TRUE(inOrder(lines, {"backend startGame", "scene scene.playscene.playscene", "battle cleared " + id,
                                    "backend endGame", "scene scene.resultscene.resultscene"}))
            << id;
        EXPECT_EQ(countStarting(lines, "backend endGame"), 1) << id << joined(lines);
        EXPECT_EQ(countStarting(lines, "battle defeat"), 0) << id;
        EXPECT_EQ(countStarting(lines, "alert"), 0) << id << joined(lines);
    }
}

TEST_F(BossStagesTest, TheTreesLaserIsOnScreenWhenItBurns) {
    // The run ends a quarter of a second after the laser began to burn, and its last frame is the shot.
    plat::Json settings = stageSettings(8105);
    // The tree's draws decide whether it is angry enough to burn before it falls: one seed keeps the fight alike.
    settings["development"]["seed"] = 1;
    settings["development"]["stopAfterRecord"] = {{"line", "boss tree laser"}, {"afterMs", 250}};
    const std::string png = folder->path() + "/laser.png";
    const auto lines = run("laser", settings, "", 30000, " --screenshot '" + png + "'");
    ASSERT_EQ(countStarting(lines, "boss tree laser"), 1) << joined(lines);
    EXPECT_EQ(countStarting(lines, "battle cleared"), 0);  // the shot is of the fight
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << png;
    EXPECT_EQ(loaded->w, 960);
    EXPECT_EQ(loaded->h, 640);
    SDL_FreeSurface(loaded);
}

}  // namespace
