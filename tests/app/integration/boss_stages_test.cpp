// The boss stages against the local backend: "dev.battle" fights each weekday
// dungeon and the advent stage by auto attack to its clear and one endGame,
// and a play on the tree's stage takes a screenshot while its laser burns
// and finds the laser sprite over the band.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"
#include "tests/app/integration/record_lines.h"
#include "tools/placeholder/placeholder_color.h"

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
                                        int frames = 0) {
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

// Screen blending: 1 - (1 - a)(1 - b) per channel, in 0-255.
int screen(int a, int b) { return a + b - a * b / 255; }

TEST_F(BossStagesTest, TheTreesLaserShowsOverItsBand) {
    const std::string png = folder->path() + "/laser.png";
    // The first frame of the burning laser, then a quarter of a second on.
    const auto lines =
        run("laser", stageSettings(8105), "wait frame treeboss_laser2_01 30000\nwait 15\nscreenshot laser.png\n");
    ASSERT_EQ(countStarting(lines, "boss tree laser"), 1) << joined(lines);
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << png;
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    auto pixel = [&](int x, int y) { return static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4; };
    // Inside the band (x 80 to 880, y 275 to 325) the laser frame is screened over
    // what the same column shows just above the sprite (y 245).
    auto matches = [&](const std::string& frame) {
        const auto a = ov::placeholder::placeholderColor(frame);
        int n = 0;
        for (int y = 285; y < 315; ++y) {
            for (int x = 100; x < 780; ++x) {
                const auto* p = pixel(x, y);
                const auto* b = pixel(x, 245);
                n += std::abs(p[0] - screen(a.r, b[0])) <= 3 && std::abs(p[1] - screen(a.g, b[1])) <= 3 &&
                     std::abs(p[2] - screen(a.b, b[2])) <= 3;
            }
        }
        return n;
    };
    int best = 0;
    for (const char* frame : {"treeboss_laser2_01", "treeboss_laser2_02", "treeboss_laser2_03", "treeboss_laser2_04"}) {
        best = std::max(best, matches(frame));
    }
    EXPECT_GT(best, 680 * 30 / 4) << "the laser frame is not over the band";
    EXPECT_LT(matches("treeboss_face_std_01"), best / 10);  // another frame's colour does not fit
    SDL_FreeSurface(shot);
}

}  // namespace
