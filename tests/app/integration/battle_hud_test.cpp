// The battle HUD as the executable runs it against the local backend: a
// running battle shows the button bar, the status panel, the gold counter and
// an enemy panel; the back key opens the pause overlay; a give-up from the
// overlay and each of the defeat popup's three ways out reload the player
// through getUser and land where they lead, with the calls in order.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"
#include "tests/app/integration/record_lines.h"
#include "tests/app/screenshot_support.h"

namespace {

using ov::testing::countStarting;
using ov::testing::inOrder;
using ov::testing::joined;
using ov::testing::readLines;

constexpr const char* kBattle = "scene.playscene.playscene";

class BattleHudRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new plat::TempFolder;
        const char* file = std::getenv("OV_DEV_SETTINGS");
        const char* source = std::getenv("OV_SOURCE_DIR");
        const std::string path =
            file ? file : std::string(source ? source : ".") + "/devserver/run/ostravine.settings.json";
        std::ifstream in(path);
        base = new plat::Json(
            plat::parseJson(std::string(std::istreambuf_iterator<char>(in), {})).value_or(plat::Json::object()));
        (*base)["documentsDirectory"] = folder->path() + "/documents";
        (*base)["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
        // The first start plays the opening cut-scene (taps move it on) and reaches the title.
        plat::Json install = *base;
        install["development"]["tapEveryMs"] = 700;
        run(install, "install", "", 1500);
    }
    static void TearDownTestSuite() {
        delete base;
        delete folder;
    }

    // Runs dev.battle with these settings; the record's lines.
    static std::vector<std::string> run(const plat::Json& settings, const std::string& name, const std::string& scene,
                                        int frames, const std::string& screenshot = "") {
        const std::string settingsPath = folder->path() + "/" + name + ".settings.json";
        std::ofstream(settingsPath) << settings.dump(2);
        const std::string record = folder->path() + "/" + name + ".log";
        std::string command = std::string("'") + OV_GAME_BINARY + "' --headless --frames " + std::to_string(frames) +
                              " --settings '" + settingsPath + "' --record '" + record + "'";
        if (!scene.empty()) command += " --scene " + scene;
        if (!screenshot.empty()) command += " --screenshot '" + screenshot + "'";
        command += " > '" + folder->path() + "/" + name + ".out' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readLines(record);
    }
    static void load(ov::test::Shot& shot, const std::string& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        ASSERT_NE(loaded, nullptr) << png;
        shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot.surface, nullptr);
    }
    plat::Json battle(const plat::Json& input, int stage = 1001, bool autoAttack = true) const {
        plat::Json settings = *base;
        settings["devBattle"] = {{"stageID", stage}, {"autoAttack", autoAttack}};
        settings["development"]["input"] = input;
        return settings;
    }

    static plat::TempFolder* folder;
    static plat::Json* base;
};

plat::TempFolder* BattleHudRun::folder = nullptr;
plat::Json* BattleHudRun::base = nullptr;

TEST_F(BattleHudRun, ARunningBattleShowsItsHudAndTheBackKeyTheOverlay) {
    const std::string running = folder->path() + "/running.png";
    run(battle(plat::Json::array()), "running", "dev.battle", 600, running);
    ov::test::Shot hud;
    load(hud, running);
    EXPECT_GT(hud.count("attack_out", 850, 486, 930, 566), 1500) << "the button bar";
    EXPECT_GT(hud.count("bg_topgauge", 265, 64, 300, 75), 200) << "the status panel";
    EXPECT_GT(hud.count("icon_topgold", 779, 22, 799, 42), 100) << "the gold counter";
    EXPECT_GT(hud.count("bg_mob", 755, 72, 880, 90), 300) << "an enemy panel";
    EXPECT_GT(hud.count("pause_out", 904, 14, 944, 54), 500) << "the pause toggle";

    const std::string paused = folder->path() + "/paused.png";
    const auto lines =
        run(battle(plat::Json::parse(R"([{"scene": "scene.playscene.playscene", "frame": 300, "key": "back"}])")),
            "paused", "dev.battle", 900, paused);
    EXPECT_TRUE(inOrder(lines, {"scene scene.playscene.playscene", "devinput key back"})) << joined(lines);
    ov::test::Shot overlay;
    load(overlay, paused);
    EXPECT_GT(overlay.count("btn_continue_out", 370, 204, 590, 264), 5000) << "the overlay's continue button";
    EXPECT_GT(overlay.count("btn_stopplay_out", 370, 377, 590, 437), 5000) << "its give-up button";
}

TEST_F(BattleHudRun, AGiveUpEndsTheBattleReloadsThePlayerAndEntersTheVillage) {
    const auto lines = run(battle(plat::Json::parse(R"([
        {"scene": "scene.playscene.playscene", "frame": 300, "key": "back"},
        {"scene": "scene.playscene.playscene", "frame": 30, "x": 480, "y": 407},
        {"scene": "scene.playscene.playscene", "frame": 30, "x": 368, "y": 401}])")),
                           "giveup", "dev.battle", 1500);
    EXPECT_TRUE(inOrder(
        lines, {"backend startGame", "scene scene.playscene.playscene", "devinput key back", "devinput tap 480,407",
                "popup", "devinput tap 368,401", "backend getUser", "scene scene.villagescene.villagescene"}))
        << joined(lines);
    EXPECT_EQ(countStarting(lines, "backend endGame"), 0) << "a give-up reports nothing";
    EXPECT_EQ(countStarting(lines, "alert"), 0) << joined(lines);
}

TEST_F(BattleHudRun, EachWayOutOfTheDefeatReloadsThePlayerAndLandsWhereItLeads) {
    struct Case {
        const char* name;
        int x, y;
        const char* scene;
    };
    const Case cases[] = {{"ok", 800, 595, "scene scene.mapselectscene.mapselectscene"},
                          {"equip", 400, 511, "scene scene.equipscene.equipscene"},
                          {"skill", 400, 600, "scene scene.villagescene.villagescene"}};
    for (const Case& c : cases) {
        plat::Json tap = {{{"scene", kBattle}, {"frame", 120}, {"x", c.x}, {"y", c.y}, {"everyFrames", 30}}};
        const auto lines = run(battle(tap, 9901, false), std::string("defeat_") + c.name, "dev.battle", 4200);
        EXPECT_TRUE(inOrder(lines, {"backend startGame", "scene scene.playscene.playscene", "battle defeat 9901",
                                    "backend getUser", c.scene}))
            << c.name << joined(lines);
        EXPECT_EQ(countStarting(lines, "backend getUser"), 1) << c.name << joined(lines);
        EXPECT_EQ(countStarting(lines, "backend endGame"), 0) << c.name;
    }
}

}  // namespace
