// The checks a stage passes before a battle is built from it: every shipped
// stage passes; each hostile script or table is refused with its own error.

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/stage/stagecheck.h"
#include "platform/storage/json_file.h"

namespace ov {
namespace {

using plat::Json;

// Paths resolve against OV_SOURCE_DIR when it is set and otherwise against the current directory,
// so without the variable the tests must run from the source root.
std::string source(const std::string& relative) {
    const char* dir = std::getenv("OV_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/" + relative;
}

// A file that cannot be read gives a null Json instead of an error here, so a missing table shows
// up later as refused checks.
Json sample(const std::string& relative) { return plat::readJsonFile(source(relative)).value_or(Json()); }

// Googletest builds a new fixture for each test, so the tables are read again every time and no
// change to them reaches another test.
class StageCheck : public ::testing::Test {
protected:
    Json enemies = sample("devserver/data/tables/enemydb.json");
    Json stages = sample("devserver/data/tables/stageinfo.json");
    enemySkinTable skins = enemySkinTable::load(source("assets"));

    // The number is taken as Json, not int, so that a case can pass what a table might hold: 1e12,
    // "-3e9" or "abc".
    static Json show(Json enemyNo) {
        return {{"distance", 5}, {"eventName", "enemyShow"}, {"enemyNo", std::move(enemyNo)}, {"showRate", 100}};
    }
    static Json withGold(Json row, Json gold) {
        row["gold"] = std::move(gold);
        return row;
    }
    std::optional<std::string> check(const Json& script) { return stageScriptError(script, enemies, &skins); }
};

TEST_F(StageCheck, EveryShippedStageCanBeBuilt) {
    for (const auto& entry : std::filesystem::directory_iterator(source("devserver/data/stages"))) {
        const Json stage = plat::readJsonFile(entry.path().string()).value_or(Json());
        // The stage number comes from the file name, so 12.json would be checked as stage 12.
        // std::stoi throws on a name that does not start with a number, which fails the test.
        const Json id = std::stoi(entry.path().stem().string());
        EXPECT_EQ(stageTableError(stages, id), std::nullopt) << id;
        EXPECT_EQ(check(stage["stageInfo"]), std::nullopt) << id;
    }
}

TEST_F(StageCheck, AStageRowThatCannotBeBuiltIsRefusedBeforeAnythingIsSent) {
    struct Case {
        Json map;
        std::string error;
    };
    const std::vector<Case> cases = {{"../../x", "not a bare name"},
                                     {"no_such_background", "not found"},
                                     {42, "error in finding Value map"},
                                     {nullptr, "error in finding Value map"}};
    for (const auto& c : cases) {
        Json rows = Json::array({{{"stageID", 1}, {"loading", 1}}});
        // A null map stands for a row without the key at all; it must give the same error as a map
        // of the wrong type, such as 42.
        if (!c.map.is_null()) rows[0]["map"] = c.map;
        const auto error = stageTableError(rows, 1);
        ASSERT_TRUE(error.has_value()) << c.map;
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
    // A stage number that the shipped table has no row for is an error too.
    EXPECT_NE(stageTableError(stages, 424242), std::nullopt);
}

TEST_F(StageCheck, AHostileScriptIsATableError) {
    Json pathSkin = enemies;
    // Only the first row is spoiled, while the cases using this table show enemy 50001, so they
    // count on that enemy's row coming first.
    pathSkin[0]["skinName"] = "../../x";
    Json noBase = enemies;
    noBase[0].erase("base");
    Json lostMinion = enemies, hugeMinion = enemies;
    for (auto* table : {&lostMinion, &hugeMinion}) {
        for (auto& row : *table) {
            // Both copies go through the same loop, and the address tells them apart: one gets a
            // minion number without a row, the other a number too large for an int.
            if (row["base"] == "hellhound") row["summonEnemy1"] = table == &lostMinion ? Json(424242) : Json(1e12);
        }
    }
    const Json hound = Json::array({show(50902)});
    // Each case brings its own enemy table, so the script and the table can be broken
    // independently.
    struct Case {
        const char* what;
        Json script;
        std::string error;
        Json enemyRows;
    };
    std::vector<Case> cases = {
        {"not a list", Json::object(), "not a list", enemies},
        {"missing", Json(), "not a list", enemies},
        {"a row that is no record", Json::array({1}), "row 1 is not a record", enemies},
        {"a huge enemy number", Json::array({show(1e12)}), "enemyNo 1000000000000 is out of range", enemies},
        {"a negative huge number", Json::array({show("-3e9")}), "out of range", enemies},
        {"a number without a row", Json::array({show(12345)}), "cannot find enemyNo 12345", enemies},
        {"a show naming no enemy", Json::array({show("abc")}), "names no enemy", enemies},
        {"a skin that is a path", Json::array({show(50001)}), "not a bare name", pathSkin},
        {"a row without base", Json::array({show(50001)}), "cannot find enemyBase", noBase},
        {"no enemy table", Json::array({show(50001)}), "cannot find enemydb", Json::object()},
        {"a minion without a row", hound, "minion of enemy 50902: cannot find enemyNo 424242", lostMinion},
        {"a minion no int holds", hound, "summonEnemy1 1000000000000 is out of range", hugeMinion},
        {"gold that is no number", Json::array({withGold(show(50001), "lots")}), "gold is not a number", enemies},
        {"a far event early on", Json::array({{{"distance", 1e308}, {"eventName", "scrollStop"}}, show(50001)}),
         "never reached", enemies},
        {"a negative distance", Json::array({{{"distance", -1}, {"eventName", "scrollStop"}}}), "never reached",
         enemies},
        {"a distance that is no number", Json::array({{{"distance", "soon"}, {"eventName", "scrollStop"}}}),
         "never reached", enemies},
    };
    for (const auto& c : cases) {
        const auto error = stageScriptError(c.script, c.enemyRows, &skins);
        // The assertion has to end the test here, since the next line dereferences the error.
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_NE(error->find(c.error), std::string::npos) << c.what << ": " << *error;
    }
    // The whole message is compared this time. Without a skin table the skin cannot be found, and
    // the row prefix counts from 1.
    EXPECT_EQ(stageScriptError(Json::array({show(50001)}), enemies, nullptr),
              "stage script row 1: skin is not exist: toffe_normal")
        << "the row is named in the error";
}

TEST_F(StageCheck, AScriptIsBoundInRowsEnemyNumbersAndPoolSize) {
    Json rows = Json::array();
    // Exactly kRows rows still pass and one more is refused. The expected text spells out 2000, so
    // it has to change together with the limit.
    for (std::size_t i = 0; i < StageLimits::kRows; ++i) rows.push_back({{"distance", 1}, {"eventName", "setMp"}});
    EXPECT_EQ(check(rows), std::nullopt);
    rows.push_back(rows[0]);
    EXPECT_NE(check(rows).value_or("").find("more than 2000"), std::string::npos);

    Json pool = Json::array();
    // One enemy number is repeated, so the limit on distinct numbers cannot interfere with the
    // pool limit.
    for (std::size_t i = 0; i < StageLimits::kPoolSize; ++i) pool.push_back(show(50001));
    EXPECT_EQ(check(pool), std::nullopt);
    // The extra enemy has another number, which shows that the pool size is summed over all
    // numbers and not taken per number.
    pool.push_back(show(50002));
    EXPECT_NE(check(pool).value_or("").find("asks for " + std::to_string(StageLimits::kPoolSize + 1) + " enemies"),
              std::string::npos);

    // Every enemy number the table knows, and more, each named once.
    Json distinct = Json::array();
    Json table = Json::array();
    // The bound is inclusive, so one number too many is made: with a limit of 32 these are 60000
    // to 60032, 33 in all. Each row copies a shipped one, so nothing but the count can be refused.
    for (std::size_t i = 0; i <= StageLimits::kDistinctEnemies; ++i) {
        Json row = enemies[0];
        row["enemyNo"] = 60000 + static_cast<int>(i);
        table.push_back(row);
        distinct.push_back(show(row["enemyNo"]));
    }
    EXPECT_NE(stageScriptError(distinct, table, &skins).value_or("").find("more than 32 enemy numbers"),
              std::string::npos);
    // Only the script shrinks to the limit while the table keeps its extra row, so the limit
    // applies to the numbers a script names.
    distinct.erase(distinct.size() - 1);
    EXPECT_EQ(stageScriptError(distinct, table, &skins), std::nullopt);
}

}  // namespace
}  // namespace ov
