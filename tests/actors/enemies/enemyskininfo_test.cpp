/*
 * Checks the shipped enemy skins against the sample data that refers to them. The chain runs from
 * the stage scripts to the enemy table by enemyNo, from its rows to a skin by skinName and to a
 * kind by base, and from a skin to its actions, parts and warning frame. Tests that read files
 * take the root from OV_SOURCE_DIR, or the working directory when it is unset, and share no state.
 * Loops over the data mostly use EXPECT so that one run lists many broken rows, and ASSERT where a
 * missing value would be dereferenced next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "actors/registry/enemyregistry.h"
#include "actors/enemies/enemyskininfo.h"
#include "platform/app/error.h"
#include "platform/storage/json_file.h"
#include "tests/actors/enemies/enemy_fixture.h"

namespace ov::testing {
namespace {

TEST(EnemySkinTable, ShipsTheThreeToffeeSkins) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    auto table = enemySkinTable::load(std::string(source ? source : ".") + "/assets");
    const enemySkin* normal = table.find("toffe_normal");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->sheet.imageSheetLua, "imageAtlases.toffee");
    // ASSERT, because the lines below index entries 3 and 0, which must exist.
    ASSERT_EQ(normal->sheet.sequence.size(), 5u);
    EXPECT_EQ(normal->sheet.sequence[3].start, 58);
    EXPECT_EQ(normal->sheet.sequence[3].loopCount, 0);  // run loops
    EXPECT_EQ(normal->sheet.sequence[0].loopCount, 1);  // die plays once
    EXPECT_TRUE(normal->action("run")->loop);
    EXPECT_FALSE(normal->action("die")->loop);
    // The flat list holds x, y pairs, here four corners: x from -20 to 90 and y from -74 to 120, a
    // box of 110 by 194.
    EXPECT_EQ(normal->physics.shape, (std::vector<double>{-20, -74, 90, -74, 90, 120, -20, 120}));
    EXPECT_DOUBLE_EQ(normal->shadowScale.x, 0.4);
    EXPECT_NE(table.find("toffe_thief"), nullptr);
    EXPECT_NE(table.find("toffe_smile"), nullptr);
    EXPECT_EQ(table.find("nobody"), nullptr);
}

TEST(EnemySkinTable, RefusesAMalformedEntry) {
    // The constructor itself validates, so both bad entries throw before any find. The first has
    // an imageType of video; the second names imageSheet, but its shape is a single point and its
    // image is empty.
    EXPECT_THROW(enemySkinTable(plat::Json::parse(R"({"x": {"imageType": "video"}})")), plat::ScriptError);
    EXPECT_THROW(enemySkinTable(plat::Json::parse(R"({"x": {"imageType": "imageSheet",
        "physics": {"shape": [1, 2]}, "image": {}}})")),
                 plat::ScriptError);
}

// Every base and skin the backend's sample enemy table names can be built.
TEST(EnemySkinTable, CoversTheSampleEnemyTable) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    const std::string root = source ? source : ".";
    auto table = enemySkinTable::load(root + "/assets");
    auto rows = plat::readJsonFile(root + "/devserver/data/tables/enemydb.json");
    ASSERT_TRUE(rows.has_value());
    const auto bases = enemyBases();
    for (const auto& row : *rows) {
        EXPECT_NE(table.find(row["skinName"].get<std::string>()), nullptr) << row.dump();
        // The dumped row in the message tells which entry of the table is at fault, since several
        // can fail in one run.
        EXPECT_NE(std::find(bases.begin(), bases.end(), row["base"].get<std::string>()), bases.end()) << row.dump();
    }
}

// Every enemy a sample stage script shows has a row in the sample enemy table.
TEST(EnemySkinTable, EveryStageScriptEnemyHasARow) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    const std::string root = source ? source : ".";
    auto rows = plat::readJsonFile(root + "/devserver/data/tables/enemydb.json");
    ASSERT_TRUE(rows.has_value());
    std::set<int> numbers;
    for (const auto& row : *rows) numbers.insert(row["enemyNo"].get<int>());
    // Counts the scripts read, so that an empty folder fails at the end instead of passing with
    // nothing checked.
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/devserver/data/stages")) {
        if (entry.path().extension() != ".json") continue;
        auto script = plat::readJsonFile(entry.path().string());
        ASSERT_TRUE(script.has_value()) << entry.path();
        ++scripts;
        for (const auto& row : (*script)["stageInfo"]) {
            // An enemyNo that gives no number becomes 0 and is skipped like a written 0: such a
            // row shows no enemy and needs no table row.
            const int enemyNo = plat::readNumber(row["enemyNo"]).value_or(0);
            if (enemyNo == 0) continue;
            EXPECT_TRUE(numbers.count(enemyNo)) << entry.path().filename() << ": " << enemyNo;
        }
    }
    EXPECT_GT(scripts, 0);
}

}  // namespace
}  // namespace ov::testing

namespace ov::testing {
namespace {

// The actions and extras each kind plays are in the skin of every sample row of that kind.
TEST(EnemySkinTable, SampleSkinsCarryWhatTheirKindsPlay) {
    // Kinds listed here replace the default actions run, hit and die completely. A ghost row is
    // therefore checked for regen, run, hit and die, and a barricade row for die alone.
    const std::map<std::string, std::vector<std::string>> played = {
        {"ghoul_acc", {"run", "run2", "hit", "die"}},
        {"ghost", {"regen", "run", "hit", "die"}},
        {"wolf", {"run", "jump", "hit", "die"}},
        {"enemyarcher", {"run", "attack", "hit", "die"}},
        {"fireball", {"run", "die"}},
        {"toffemissile", {"run", "die", "explode"}},
        {"obstacle", {"std", "die"}},
        {"treasurebox", {"run", "hit", "die"}},
        {"barricade", {"die"}},
    };
    // The kinds that play only the walking enemy's actions.
    const std::vector<std::string> walkers = {"shadowsoldier", "toffee", "bat",   "devilcrow",
                                              "remy",          "remy2",  "ghoul", "shadowsoldier_golddrop",
                                              "undeadelf",     "barrel"};
    // Actions that belong to separate parts of the archer's skin; they are looked up through
    // part(), not among the skin's own actions.
    const std::map<std::string, std::vector<std::string>> parts = {{"wing", {"run", "attack"}},
                                                                   {"arrow", {"shoot", "shootEffect"}}};
    const char* source = std::getenv("OV_SOURCE_DIR");
    const std::string root = source ? source : ".";
    auto table = enemySkinTable::load(root + "/assets");
    auto rows = plat::readJsonFile(root + "/devserver/data/tables/enemydb.json");
    ASSERT_TRUE(rows.has_value());
    for (const auto& row : *rows) {
        const std::string base = row["base"].get<std::string>();
        std::vector<std::string> actions = {"run", "hit", "die"};
        // Three outcomes: a kind in played takes its own list, a walker keeps the default, and a
        // base in neither list is skipped. A new kind must be added to one of the two, or its rows
        // go unchecked.
        if (auto it = played.find(base); it != played.end()) actions = it->second;
        else if (std::find(walkers.begin(), walkers.end(), base) == walkers.end()) continue;  // the bosses
        const enemySkin* skin = table.find(row["skinName"].get<std::string>());
        // Ends the test at the first missing skin, because the pointer is used on the next line.
        ASSERT_NE(skin, nullptr) << base;
        for (const auto& action : actions) EXPECT_NE(skin->action(action), nullptr) << base << " " << action;
        if (base == "enemyarcher") {
            for (const auto& [name, partActions] : parts) {
                const enemySkinPart* part = skin->part(name);
                ASSERT_NE(part, nullptr) << name;
                for (const auto& action : partActions)
                    EXPECT_NE(part->action(action), nullptr) << name << " " << action;
            }
        }
        if (base == "fireball" || base == "toffemissile") {
            // The warning names a frame of the kind's own sheet.
            const std::string atlas = skin->sheet.imageSheetLua.substr(std::string("imageAtlases.").size());
            // The prefix has been cut from the sheet's name, so imageAtlases.toffee would lead to
            // assets/imageAtlases/toffee.json.
            auto descriptor = plat::readJsonFile(root + "/assets/imageAtlases/" + atlas + ".json");
            ASSERT_TRUE(descriptor.has_value()) << atlas;
            const std::string warning = skin->raw["warning"].get<std::string>();
            bool found = false;
            // Once a frame matches, found stays true; the frames after it cannot reset it.
            for (const auto& frame : (*descriptor)["frames"]) found = found || frame["name"] == warning;
            EXPECT_TRUE(found) << base << " " << warning;
        }
    }
}

}  // namespace
}  // namespace ov::testing
