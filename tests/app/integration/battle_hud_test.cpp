// The battle HUD as the executable runs it against the local backend: a
// running battle shows the button bar, the status panel, the gold counter and
// an enemy panel; the back key opens the pause overlay; a give-up from the
// overlay and each of the defeat popup's three ways out reload the player
// through getUser and land where they lead, with the calls in order. Play
// scripts (docs/play.md) drive dev.battle.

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

// Each run starts the game as a separate process, while the settings and the temporary folder are
// shared by the whole suite. A run's files are named after it, so two runs with the same name
// would overwrite each other's settings, script and record.
class BattleHudRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static pointers, because the test framework builds a new fixture object for each test
        // but calls this once; TearDownTestSuite frees them.
        folder = new plat::TempFolder;
        const char* file = std::getenv("OV_DEV_SETTINGS");
        const char* source = std::getenv("OV_SOURCE_DIR");
        // OV_DEV_SETTINGS wins, then the path under OV_SOURCE_DIR, then the same path under the
        // current directory. A file that is missing or malformed becomes an empty object, so the
        // setup goes on with just the keys set below.
        const std::string path =
            file ? file : std::string(source ? source : ".") + "/devserver/run/ostravine.settings.json";
        std::ifstream in(path);
        base = new plat::Json(
            plat::parseJson(std::string(std::istreambuf_iterator<char>(in), {})).value_or(plat::Json::object()));
        (*base)["documentsDirectory"] = folder->path() + "/documents";
        (*base)["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
        // The first start plays the opening cut-scene (taps move it on) and reaches the title.
        plat::Json install = *base;
        // Set on a copy: in base it would tap during the scripted runs too and disturb their
        // steps.
        install["development"]["tapEveryMs"] = 700;
        run(install, "install", "", "wait 1500\n");
    }
    static void TearDownTestSuite() {
        delete base;
        delete folder;
    }

    // Plays the script with these settings (entering `scene` first); the record's lines.
    static std::vector<std::string> run(const plat::Json& settings, const std::string& name, const std::string& scene,
                                        const std::string& script) {
        const std::string settingsPath = folder->path() + "/" + name + ".settings.json";
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // game is started. The script below is written the same way.
        std::ofstream(settingsPath) << settings.dump(2);
        const std::string scriptPath = folder->path() + "/" + name + ".play";
        std::ofstream(scriptPath) << script;
        const std::string record = folder->path() + "/" + name + ".log";
        // The cd makes relative names in a script land in the shared folder: "screenshot
        // running.png" is later loaded from there.
        std::string command = std::string("cd '") + folder->path() + "' && '" + OV_GAME_BINARY +
                              "' --headless --settings '" + settingsPath + "' --record '" + record + "' --play '" +
                              scriptPath + "'";
        if (!scene.empty()) command += " --scene " + scene;
        command += " > '" + folder->path() + "/" + name + ".out' 2>&1";
        // A bad exit is noted without stopping, so the record is still read and the caller's
        // checks can show how far the run got.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readLines(record);
    }
    // Returns nothing because the ASSERT macros need a void function; the picture comes back
    // through the parameter.
    static void load(ov::test::Shot& shot, const std::string& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        ASSERT_NE(loaded, nullptr) << png;
        // RGBA32 puts red, green, blue and alpha in four bytes in that order, whatever format the
        // PNG loaded as. The conversion makes a new surface, so the loaded one is freed here.
        shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot.surface, nullptr);
    }
    // Each call starts from a fresh copy of base, so one test's battle settings don't reach the
    // next.
    plat::Json battle(int stage = 1001, bool autoAttack = true) const {
        plat::Json settings = *base;
        settings["devBattle"] = {{"stageID", stage}, {"autoAttack", autoAttack}};
        return settings;
    }

    static plat::TempFolder* folder;
    static plat::Json* base;
};

plat::TempFolder* BattleHudRun::folder = nullptr;
plat::Json* BattleHudRun::base = nullptr;

TEST_F(BattleHudRun, ARunningBattleShowsItsHudAndTheBackKeyTheOverlay) {
    const auto lines = run(battle(), "running", "dev.battle",
                           "wait scene scene.playscene.playscene 3000\nwait 1200\nscreenshot running.png\n"
                           "key back\nwait 5\nscreenshot paused.png\n");
    // The number after "play" is the script's line: the first screenshot is the third line and the
    // back key the fourth. Adding a line above them shifts both.
    EXPECT_TRUE(inOrder(lines, {"scene scene.playscene.playscene", "play 3 screenshot", "play 4 key back"}))
        << joined(lines);
    ov::test::Shot hud;
    load(hud, folder->path() + "/running.png");
    // The thresholds sit well below the area of their boxes: this one is 80 by 80, or 6400 pixels,
    // and 1500 are enough.
    EXPECT_GT(hud.count("attack_out", 850, 486, 930, 566), 1500) << "the button bar";
    EXPECT_GT(hud.count("bg_topgauge", 265, 64, 300, 75), 200) << "the status panel";
    EXPECT_GT(hud.count("icon_topgold", 779, 22, 799, 42), 100) << "the gold counter";
    EXPECT_GT(hud.count("bg_mob", 755, 72, 880, 90), 300) << "an enemy panel";
    EXPECT_GT(hud.count("pause_out", 904, 14, 944, 54), 500) << "the pause toggle";

    ov::test::Shot overlay;
    load(overlay, folder->path() + "/paused.png");
    EXPECT_GT(overlay.count("btn_continue_out", 370, 204, 590, 264), 5000) << "the overlay's continue button";
    EXPECT_GT(overlay.count("btn_stopplay_out", 370, 377, 590, 437), 5000) << "its give-up button";
}

TEST_F(BattleHudRun, AGiveUpEndsTheBattleReloadsThePlayerAndEntersTheVillage) {
    // Two taps are needed: the overlay's button opens the "Give up" popup, and its yes button
    // confirms.
    const auto lines = run(battle(), "giveup", "dev.battle",
                           "wait scene scene.playscene.playscene 3000\nwait 300\nkey back\nwait 30\n"
                           "tap frame btn_stopplay_out\ntap frame btn_yes_out\n"
                           "wait scene scene.villagescene.villagescene\n");
    EXPECT_TRUE(inOrder(lines, {"backend startGame", "scene scene.playscene.playscene", "play 3 key back",
                                "popup Give up", "backend getUser", "scene scene.villagescene.villagescene"}))
        << joined(lines);
    // The ordered list can't show that a call is absent, so that is counted separately.
    EXPECT_EQ(countStarting(lines, "backend endGame"), 0) << "a give-up reports nothing";
    EXPECT_EQ(countStarting(lines, "alert"), 0) << joined(lines);
}

TEST_F(BattleHudRun, EachWayOutOfTheDefeatReloadsThePlayerAndLandsWhereItLeads) {
    struct Case {
        const char* name;
        const char* button;
        const char* scene;
    };
    // The skill button leads to the village scene, the same one a give-up enters, so the last
    // scene alone doesn't tell those two ways apart.
    const Case cases[] = {{"ok", "btn_ok_out", "scene.mapselectscene.mapselectscene"},
                          {"equip", "btn_invengo_out", "scene.equipscene.equipscene"},
                          {"skill", "btn_skillgo_out", "scene.villagescene.villagescene"}};
    for (const Case& c : cases) {
        const std::string script = std::string("wait scene scene.playscene.playscene 3000\ntap frame ") + c.button +
                                   " 3600\nwait scene " + c.scene + "\n";
        // Attacking is switched off and the stage is 9901, the number the "battle defeat" line
        // must repeat. The case name goes into the run's name, which keeps the three runs' files
        // apart.
        const auto lines = run(battle(9901, false), std::string("defeat_") + c.name, "dev.battle", script);
        EXPECT_TRUE(inOrder(lines, {"backend startGame", "scene scene.playscene.playscene", "battle defeat 9901",
                                    "backend getUser", std::string("scene ") + c.scene}))
            << c.name << joined(lines);
        // Counted over the whole record: entering the battle makes no getUser call of its own, and
        // the way out makes one, not two.
        EXPECT_EQ(countStarting(lines, "backend getUser"), 1) << c.name << joined(lines);
        EXPECT_EQ(countStarting(lines, "backend endGame"), 0) << c.name;
    }
}

}  // namespace
