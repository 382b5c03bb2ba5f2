/*
 * Tests the enemy pool together with a real enemy counter. For each enemy number the pool keeps a
 * list; a request takes the first free enemy in it and builds another if none is free. Taking an
 * enemy raises the count, and dispose lowers it and frees the enemy for reuse. Since the same
 * object comes back, spawnProtocol has to overwrite whatever the last spawn left on it.
 */
#include <gtest/gtest.h>

#include "actors/enemies/spawnprotocol.h"
#include "battle/stage/enemycounter.h"
#include "battle/stage/enemypool.h"
#include "tests/actors/enemies/enemy_fixture.h"
#include "tests/core/console_capture.h"

namespace ov::testing {
namespace {

class PoolTest : public EnemyTest {
protected:
    PoolTest() {
        realCounter.initialize();
        pool.initialize(layers);
    }
    ~PoolTest() override { pool.removeAll(); }

    // The third row names a kind that does not exist, for the test of a failed build.
    plat::Json rows = plat::Json::array(
        {enemyRow(50001, "toffee"), enemyRow(50002, "shadowsoldier"), enemyRow(50009, "no_such_kind")});
    // The counter is declared before the services and the pool that are given it, so it is ready
    // for them and outlives them.
    enemyCounter realCounter;
    EnemyServices poolServices{manager, realCounter, drops, 2};
    enemyPool pool{services, poolServices, rows, skins};
};

TEST_F(PoolTest, ReusesTheFirstFreeEnemyOfItsNumber) {
    auto a = pool.getEnemy(50001);
    auto b = pool.getEnemy(50001);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(realCounter.count(), 2);
    a->dispose();
    EXPECT_EQ(realCounter.count(), 1);
    EXPECT_EQ(pool.getEnemy(50001), a);
    EXPECT_EQ(pool.poolTable().at(50001).size(), 2u);
}

TEST_F(PoolTest, AnUnknownBaseIsLoggedAndSkipped) {
    ConsoleCapture console;
    EXPECT_EQ(pool.getEnemy(50009), nullptr);
    EXPECT_EQ(realCounter.count(), 0);
    EXPECT_TRUE(console.printed("cannot find enemyBase: no_such_kind"));
    // A number with a row but an unknown kind gives null and a log line; a number with no row at
    // all throws.
    EXPECT_THROW(pool.getEnemy(12345), plat::ScriptError);
}

TEST_F(PoolTest, SpawnRolesAreClearedWhenTheEnemyIsReused) {
    SpawnOrder boss{50002, 470, 0.02, 100, 40, "boss", plat::Json::parse(R"([{"itemNo": "31002", "gradeAdd": 0}])")};
    auto first = spawnProtocol(pool, boss);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->role().killToClear);
    EXPECT_TRUE(first->stats().isBoss);
    EXPECT_DOUBLE_EQ(first->speedMultiple(), 0.02);
    EXPECT_EQ(first->role().gold, 100);
    EXPECT_EQ(first->role().dropItems.size(), 1u);
    EnemyRole died = first->role();
    died.killToClear = false;  // as if it had died
    first->setRole(died);
    first->dispose();

    // This order differs from the boss's in role, drops and speed, so anything left over from the
    // first spawn would show.
    auto comeback = spawnProtocol(pool, SpawnOrder{50002, 480, 1, 10, 5, "comeback", plat::Json::array()});
    EXPECT_EQ(comeback, first);
    EXPECT_TRUE(comeback->role().comeback);
    EXPECT_FALSE(comeback->stats().isBoss);
    EXPECT_TRUE(comeback->role().dropItems.empty());
    comeback->dispose();

    auto plain = spawnProtocol(pool, SpawnOrder{50002, 480, 1, 10, 5, "", plat::Json::array()});
    EXPECT_EQ(plain, first);
    EXPECT_FALSE(plain->role().comeback || plain->role().killToClear || plain->stats().isBoss);
    EXPECT_DOUBLE_EQ(plain->speedMultiple(), 1);
}

TEST_F(PoolTest, PreloadBuildsOnePerNamingRowAndCountsNothing) {
    auto toKill = enemyRow(50002, "shadowsoldier");
    toKill["toKill"] = "TRUE";
    rows[1] = toKill;
    // This pool is not the fixture's, so the test has to initialize it and tear it down itself.
    enemyPool killPool{services, poolServices, rows, skins};
    killPool.initialize(layers);
    const auto script = plat::Json::parse(R"([
      {"eventName": "enemyShow", "enemyNo": 50001}, {"eventName": "enemyShow", "enemyNo": "50001"},
      {"eventName": "showMessage", "enemyNo": 50002}, {"eventName": "enemyShow", "enemyNo": 0},
      {"eventName": "enemyShow", "enemyNo": ""}, {"eventName": "enemyShow", "enemyNo": "abc"},
      {"eventName": "scrollStop"}
    ])");
    killPool.loadEnemy(script);
    // Two enemyShow rows name 50001, once as a number and once as text, and each builds one. Zero,
    // empty text and "abc" are passed over, although getEnemy would throw for a number without a
    // row.
    EXPECT_EQ(killPool.poolTable().at(50001).size(), 2u);
    EXPECT_EQ(killPool.poolTable().at(50002).size(), 1u);
    // If preloaded enemies were counted, the count could not fall to zero and a "wait" in the
    // script would hold for good.
    EXPECT_EQ(realCounter.count(), 0);
    EXPECT_TRUE(log->empty()) << "a preloaded enemy is never missed";
    killPool.removeAll();
}

TEST_F(PoolTest, KillAllLeavesFreeAndDeadEnemiesAlone) {
    // The three differ in experience, 3, 4 and 5, so the log tells which of them killAll has
    // killed.
    auto walking = spawnProtocol(pool, SpawnOrder{50002, 480, 1, 0, 3, "", plat::Json::array()});
    auto dead = spawnProtocol(pool, SpawnOrder{50002, 480, 1, 0, 4, "", plat::Json::array()});
    auto freed = spawnProtocol(pool, SpawnOrder{50002, 480, 1, 0, 5, "", plat::Json::array()});
    dead->die();
    freed->dispose();
    log->clear();
    pool.killAll();
    EXPECT_FALSE(walking->alive());
    EXPECT_EQ(*log, (CallLog{"getExp 3", "dropItem gold 0"}));
}

TEST_F(PoolTest, SpeedMultipleReachesEveryEnemyInUse) {
    auto a = spawnProtocol(pool, SpawnOrder{50002, 480, 1, 0, 0, "", plat::Json::array()});
    auto b = spawnProtocol(pool, SpawnOrder{50002, 480, 1, 0, 0, "", plat::Json::array()});
    b->dispose();
    pool.setSpeedMultiple(0.02);
    EXPECT_DOUBLE_EQ(a->speedMultiple(), 0.02);
    // The freed enemy keeps its 1; its next spawn order brings a speed of its own.
    EXPECT_DOUBLE_EQ(b->speedMultiple(), 1);
    pool.setSpeedMultiple(std::nullopt);
    EXPECT_DOUBLE_EQ(a->speedMultiple(), 1);
}

TEST_F(PoolTest, LumoModeMarksEveryPooledEnemyFreeOrNot) {
    auto onStage = spawnProtocol(pool, SpawnOrder{50002, 480, 1, 0, 0, "", plat::Json::array()});
    auto free = spawnProtocol(pool, SpawnOrder{50001, 480, 1, 0, 0, "", plat::Json::array()});
    free->dispose();
    // Unlike the speed multiple, this mode is also set on, and taken off, enemies that are free.
    pool.lumoModeOn();
    EXPECT_TRUE(onStage->lumoMode() && free->lumoMode());
    pool.lumoModeOff();
    EXPECT_FALSE(onStage->lumoMode() || free->lumoMode());
}

TEST_F(PoolTest, DisposeAllReturnsEveryEnemyNotAlive) {
    auto a = spawnProtocol(pool, SpawnOrder{50001, 480, 1, 0, 0, "", plat::Json::array()});
    auto b = spawnProtocol(pool, SpawnOrder{50002, 480, 1, 0, 0, "", plat::Json::array()});
    pool.disposeAll();
    EXPECT_EQ(realCounter.count(), 0);
    EXPECT_FALSE(a->alive() || b->alive() || a->inUse() || b->inUse());
}

}  // namespace
}  // namespace ov::testing
