/*
 * Checks the enemy records, the built-in spawn list and the stagedesign that turns that list into
 * enemies. The first two tests only read data; the other two run stagedesign against a fake pool
 * on the fixture's virtual clock. startSpawn requests an enemy for each row at once and sets its
 * ground level, and baseAttack follows later, when the row's time has passed. Both steps are read
 * back from the shared log.
 */
#include <gtest/gtest.h>

#include "battle/older/enemytable.h"
#include "battle/older/stagedesign.h"
#include "tests/battle/older/older_fakes.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {
namespace {

class StageDesignTest : public UiTest {
protected:
    // Declared before the pool, whose initializer copies this pointer: members are initialized in
    // the order they are declared.
    std::shared_ptr<OlderLog> log = std::make_shared<OlderLog>();
    FakeOlderPool pool{log, "pool"};
};

TEST(EnemyTable, ShipsTheOlderRecordsWithTheFirstAsStored) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    const plat::Json rows = enemytable(std::string(source ? source : ".") + "/assets");
    // An assertion that stops the test, because the lines below index the first row.
    ASSERT_GE(rows.size(), 2u);
    const plat::Json& first = rows[0];
    EXPECT_EQ(first["enemyNo"], 1);
    EXPECT_EQ(first["base"], "shadowsoldier");
    EXPECT_EQ(first["faceFilename"], "ghostsoldier_normal");
    EXPECT_EQ(first["level"], 1);
    EXPECT_DOUBLE_EQ(first["scale"].get<double>(), 1.4);
    EXPECT_EQ(first["height"], 132);
    EXPECT_EQ(first["float"], 0);
    EXPECT_EQ(first["textR"], 255);
    EXPECT_EQ(first["textG"], 255);
    EXPECT_EQ(first["textB"], 255);
    EXPECT_EQ(first["eName"], "-");
    EXPECT_EQ(first["jName"], "-");
    // Only the first row has its values pinned; the others just need to carry the same keys.
    for (const auto& row : rows) {
        for (const char* key : {"name", "enemyNo", "eName", "jName", "level", "scale", "height", "float", "textR",
                                "textG", "textB", "base", "faceFilename", "skinName"}) {
            EXPECT_TRUE(row.contains(key)) << key << " in enemy " << row["enemyNo"];
        }
    }
    // A directory without the table must raise an exception, not yield an empty table.
    EXPECT_THROW(enemytable("/nonexistent"), std::exception);
}

TEST(StageDesign, TheSpawnListIsValidJsonWithItsThirteenRows) {
    const plat::Json& rows = stagedesign::spawnList();
    ASSERT_EQ(rows.size(), 13u);
    struct Expect {
        const char* type;
        int regentime, probability, trigger, scroll;
    } expected[] = {
        {"wsol_lv01", 5, 100, 0, 0},       {"wsol_lv01", 5, 100, 0, 0},       {"wsol_lv01", 5, 100, 0, 0},
        {"ntoffee_lv01", 10, 100, 0, 0},   {"ntoffee_lv01", 10, 100, 0, 0},   {"ntoffee_lv01", 12, 100, 0, 0},
        {"ntoffee_lv01", 12, 100, 0, 0},   {"ntoffee_lv01", 15, 100, 0, 0},   {"ntoffee_lv01", 15, 100, 0, 0},
        {"ntoffee_lv01", 15, 100, 0, 0},   {"darklancer_lv01", 20, 50, 0, 0}, {"item_s_heal_lv01", 30, 20, 0, 0},
        {"darklancer_lv02", 40, 100, 1, 1}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const auto& e = expected[i];
        EXPECT_EQ(row["regentype"], e.type) << i;
        EXPECT_EQ(row["regentime"], e.regentime) << i;
        EXPECT_EQ(row["probability"], e.probability) << i;
        EXPECT_EQ(row["trigger"], e.trigger) << i;
        EXPECT_EQ(row["scroll"], e.scroll) << i;
        EXPECT_TRUE(row["positionX"].is_null() && row["positionY"].is_null()) << i;
    }
}

// Every row brings a toffee on, the rows with a low probability too: the
// spawner reads only the regentime, whatever the game's draws would say.
TEST_F(StageDesignTest, EveryRowSendsAToffeeInAfterItsRegentime) {
    stagedesign design(runtime.app(), pool, enemytable(runtime.device().resourceDirectory()));
    EXPECT_EQ(design.enemyTable()[0]["enemyNo"], 1);  // the table module present is the one it gets
    design.initialize();
    design.startSpawn();
    ASSERT_EQ(pool.handedOut.size(), 13u);
    // The pool is asked for "toffee" thirteen times, though the rows name other types such as
    // "wsol_lv01": regentype does not choose the enemy.
    EXPECT_EQ(linesOf(*log, "pool"), OlderLog(13, "get toffee"));
    for (const auto& enemy : pool.handedOut) EXPECT_EQ(linesOf(*log, enemy->name), OlderLog{"setGroundLevel 300"});

    // An enemy has one line after startSpawn and a second once it attacks. The count wants exactly
    // two, so an enemy told to attack twice would drop out and fail the check.
    auto attacked = [&] {
        int n = 0;
        for (const auto& enemy : pool.handedOut) n += linesOf(*log, enemy->name).size() == 2 ? 1 : 0;
        return n;
    };
    // Each pair is a step in milliseconds and the total of attackers after it. The steps add up to
    // 470, 510, 1010, 1210, 1510, 2010, 3010 and 4010, which shows a regentime unit to be 100 ms:
    // the three rows with 5 attack by 510 but not at 470, and the row with 40 is in by 4010.
    const std::pair<double, int> timeline[] = {{470, 0},  {40, 3},   {500, 5},   {200, 7},
                                               {300, 10}, {500, 11}, {1000, 12}, {1000, 13}};
    for (const auto& [ms, count] : timeline) {
        runtime.app().advanceMs(ms);
        EXPECT_EQ(attacked(), count) << "after " << ms;
    }
}

TEST_F(StageDesignTest, AnEmptyPoolSkipsTheRowAndAGoneEnemyIsNotTouched) {
    pool.remaining = 2;
    {
        stagedesign design(runtime.app(), pool, plat::Json::array());
        design.startSpawn();
        EXPECT_EQ(pool.handedOut.size(), 2u);
        EXPECT_EQ(linesOf(*log, "pool").size(), 13u);
        // Drops the test's own pointer to enemy2. The enemy must get no attack afterwards, so
        // stagedesign may not count on it still being there when the time comes.
        pool.handedOut.pop_back();  // the pool dropped it before its time
        // Long enough for the 500 ms of the first three rows: one enemy still held, one gone, and
        // one that the pool never gave.
        runtime.app().advanceMs(600);
    }
    EXPECT_EQ(linesOf(*log, "enemy1"), (OlderLog{"setGroundLevel 300", "baseAttack"}));
    EXPECT_EQ(linesOf(*log, "enemy2"), (OlderLog{"setGroundLevel 300"}));
}

}  // namespace
}  // namespace ov::testing
