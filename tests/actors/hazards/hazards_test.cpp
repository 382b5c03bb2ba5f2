/*
 * Drives the hazard enemies through simulated time and checks their timing, movement, hits and
 * release. Each test spawns an enemy from a sample table row, sometimes changed first, advances
 * the clock by frames or milliseconds, and then reads its state, its velocity and the call log.
 * Time has to pass between an action and its check, since movement and release happen as frames
 * run. The log and the counter belong to the fixture, so a test that repeats a case clears the log
 * in between.
 */
#include <gtest/gtest.h>

#include "actors/base/condition.h"
#include "actors/hazards/barricade.h"
#include "actors/hazards/fireball.h"
#include "actors/hazards/obstacle.h"
#include "actors/hazards/toffemissile.h"
#include "actors/hazards/treasurebox.h"
#include "tests/actors/kinds/kind_fixture.h"

namespace ov::testing {
namespace {

constexpr int kFireball = 50112, kMissile = 50113, kBarrel = 50114, kBarricade = 50115, kObstacle = 50116,
              kTreasureBox = 50117;
// One frame at 60 a second, about 16.67 ms. It serves as tolerance: a change due within a frame is
// only seen once that frame has run.
constexpr double kFrameMs = 1000.0 / 60;

TEST_F(KindTest, FireballWarningBlinksOnItsTableThenFliesAt2060) {
    // Times in ms after the spawn. Even indexes show the warning and odd ones hide it: shown from
    // 200 to 350, again from 550 to 700, and last from 2060 to 2100. The shortest gap is 40 ms,
    // more than two frames, so looking once a frame misses no switch.
    const double switches[] = {200,  350,  550,  700,  850,  1000, 1100, 1200, 1300, 1380, 1460, 1530,
                               1600, 1660, 1720, 1770, 1820, 1860, 1900, 1940, 1980, 2020, 2060, 2100};
    auto fireball = spawnKind<Fireball>(kFireball);
    const double start = now();
    std::vector<std::pair<double, bool>> seen;
    double launched = -1;
    bool shown = fireball->warning()->isVisible();
    EXPECT_FALSE(shown);
    // Runs 100 ms beyond the last switch, so that a surplus blink would make the count below fail.
    while (now() - start < 2200) {
        frames(1);
        if (fireball->warning()->isVisible() != shown) {
            shown = !shown;
            seen.emplace_back(now() - start, shown);
        }
        if (launched < 0 && fireball->state() == EnemyState::run) launched = now() - start;
    }
    ASSERT_EQ(seen.size(), std::size(switches));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // A switch may come up to one frame late but not early: the one due at 200 must be seen
        // between 199.99 and about 216.68 ms.
        EXPECT_GE(seen[i].first, switches[i] - 0.01) << "switch " << i + 1;
        EXPECT_LE(seen[i].first, switches[i] + kFrameMs + 0.01) << "switch " << i + 1;
        EXPECT_EQ(seen[i].second, i % 2 == 0) << "switch " << i + 1;
    }
    EXPECT_GE(launched, 2060 - 0.01);
    EXPECT_LE(launched, 2060 + kFrameMs + 0.01);
    EXPECT_DOUBLE_EQ(vx(*fireball), -8);
    EXPECT_FALSE(fireball->shadow()->isVisible());
}

// Neither pushes, stuns nor slows hold a fireball or an obstacle, and a hit
// without the deleting flag is no hit at all.
TEST_F(KindTest, FireballAndObstacleAreImmuneToPushStunAndSlow) {
    for (int enemyNo : {kFireball, kObstacle}) {
        auto enemy = spawnKind<Enemy>(enemyNo);
        // The fireball launches at 2060 ms, so the values taken next are those of its flight, not
        // of its warning phase.
        ms(2100);
        const double speed = vx(*enemy), moveSpeed = enemy->moveSpeed(), line = y(*enemy);
        EXPECT_FALSE(enemy->hit(push(12, 9, 500, 50))) << enemyNo;
        enemy->setCondition(conditionOf(kStun));
        enemy->setCondition(conditionOf(kSlowMoveSpeed));
        // Gives a push, stun or slow that would only act in a later frame the time to show.
        frames(3);
        EXPECT_EQ(enemy->hp(), enemy->stats().maxHp) << enemyNo;
        EXPECT_EQ(enemy->state(), EnemyState::run) << enemyNo;
        EXPECT_FALSE(enemy->isStun()) << enemyNo;
        EXPECT_DOUBLE_EQ(enemy->moveSpeed(), moveSpeed) << enemyNo;
        EXPECT_DOUBLE_EQ(vx(*enemy), speed) << enemyNo;
        EXPECT_DOUBLE_EQ(y(*enemy), line) << enemyNo;
        enemy->dispose();
    }
}

TEST_F(KindTest, DeletingAttacksDestroyFireballsAndObstaclesWithTheirDrops) {
    struct Case {
        int enemyNo;
        const char* flag;
        // Milliseconds after the destroying hit by which the enemy must have been released.
        double releasedBy;
    } cases[] = {{kFireball, "fireball", 450}, {kObstacle, "obstacle", 1700}};
    for (const auto& c : cases) {
        // The log is shared by both cases; without this the second could pass on the first one's
        // getExp entry.
        log->clear();
        auto enemy = spawnKind<Enemy>(c.enemyNo);
        enemy->setRole({.exp = 3});
        ms(2100);
        // hit() returns false even though the enemy dies, so the state and the log tell the
        // outcome, not the return value.
        EXPECT_FALSE(enemy->hit(deleting(c.flag))) << c.flag;
        EXPECT_EQ(enemy->state(), EnemyState::dead) << c.flag;
        EXPECT_TRUE(logged("getExp 3")) << c.flag;
        ms(c.releasedBy);
        EXPECT_FALSE(enemy->inUse()) << c.flag;
    }
    // The other kind's flag does nothing.
    auto fireball = spawnKind<Fireball>(kFireball);
    fireball->hit(deleting("obstacle"));
    EXPECT_TRUE(fireball->alive());
}

TEST_F(KindTest, MissileExplodesOnTheHeroWithoutDyingOrCountingMissed) {
    // With toKill set and gold and exp in its role, the empty log and the zero count at the end
    // show that exploding pays out nothing and is not counted.
    plat::Json row = sampleRow(kMissile);
    row["toKill"] = "TRUE";
    auto missile = spawnRow<ToffeMissile>(row);
    missile->setRole({.gold = 10, .exp = 5});
    ms(2100);
    // Keeps the lowest alpha of six frames: the effect must have dimmed below 0.9 at some point
    // but may not fall under 0.4.
    double dimmest = 1;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        dimmest = std::min(dimmest, missile->eff()->alpha());
    }
    EXPECT_LT(dimmest, 0.9);
    EXPECT_GE(dimmest, 0.4 - 1e-9);
    EXPECT_NEAR(missile->eff()->x(), x(*missile) + 180, 1e-6);

    // Asking for the attack info of a touch is what sets off the explosion, so this call changes
    // state. The damage must still come back from it, although the missile is no longer alive
    // afterwards.
    const attackInfo touch = missile->getAttackInfo(AttackKey::touching(*missile->image()->getObj()));
    EXPECT_EQ(touch.minDmg, 12);
    EXPECT_TRUE(missile->exploding());
    EXPECT_FALSE(missile->alive()) << "no further touch or strike reaches it";
    EXPECT_FALSE(missile->eff()->isVisible());
    // The resting place is read after three frames, so the missile need not stand still in the
    // very frame of the touch.
    frames(3);
    const double stopped = x(*missile);
    ms(300);
    EXPECT_DOUBLE_EQ(x(*missile), stopped);
    ms(250);  // the 400 ms explosion and its end delay
    EXPECT_FALSE(missile->inUse());
    EXPECT_TRUE(log->empty()) << "no experience, no drops, not missed";
    EXPECT_EQ(counter.count, 0);
}

TEST_F(KindTest, MissileKilledByADeletingAttackDiesShort) {
    auto missile = spawnKind<ToffeMissile>(kMissile);
    ms(2100);
    // The missile has no flag of its own here: the fireball flag destroys it. No role was set, so
    // the experience logged is 0.
    missile->hit(deleting("fireball"));
    EXPECT_EQ(missile->state(), EnemyState::dead);
    EXPECT_FALSE(missile->eff()->isVisible());
    EXPECT_TRUE(logged("getExp 0"));
    ms(450);
    EXPECT_FALSE(missile->inUse());
}

TEST_F(KindTest, BarricadeSweepsToTheLeftEdgeIn4000Ms) {
    auto barricade = spawnKind<Barricade>(kBarricade);
    // The sweep starts at 1230 and speeds up: less than 130 is covered in the first 2000 ms, yet
    // more than 430 by 3500 ms.
    EXPECT_DOUBLE_EQ(x(*barricade), 1230);
    ms(2000);
    EXPECT_GT(x(*barricade), 1100) << "slow at first";
    ms(1500);
    EXPECT_LT(x(*barricade), 800) << "ever faster";
    ms(500 + kFrameMs);
    EXPECT_FALSE(barricade->inUse());
    EXPECT_EQ(counter.count, 0);
}

TEST_F(KindTest, BrokenBarricadeHurtsNoMoreAndLeavesAtTheEndOfItsSweep) {
    plat::Json row = sampleRow(kBarricade);
    row["toKill"] = "TRUE";
    auto barricade = spawnRow<Barricade>(row);
    barricade->setRole({.exp = 4});
    ms(1000);
    // The break comes 1000 ms into the sweep. The barricade goes on moving while dead and is
    // released when the full 4000 ms are over: 1000 here, then 2000, then 1000 plus a frame.
    EXPECT_TRUE(barricade->hit(push(9, 9, 0, 100000)));
    EXPECT_EQ(barricade->hp(), 0);
    EXPECT_FALSE(barricade->alive()) << "the contact dispatch leaves a dead toucher alone";
    EXPECT_TRUE(logged("getExp 4"));
    const double at = x(*barricade);
    ms(2000);
    EXPECT_LT(x(*barricade), at);
    EXPECT_TRUE(barricade->inUse());
    ms(1000 + kFrameMs);
    EXPECT_FALSE(barricade->inUse());
    EXPECT_FALSE(logged("enemyMissed"));
}

TEST_F(KindTest, PausedBarricadeHoldsItsSweep) {
    auto barricade = spawnKind<Barricade>(kBarricade);
    ms(1000);
    barricade->pause();
    const double at = x(*barricade);
    // The pause is as long as a whole sweep, so a sweep that ran on would have ended. After
    // resuming, the remaining 3000 ms are still needed.
    ms(4000);
    EXPECT_DOUBLE_EQ(x(*barricade), at);
    barricade->resume();
    ms(3000 + kFrameMs);
    EXPECT_FALSE(barricade->inUse());
}

// Obstacles and boxes rest on the ground and scroll with it, also after the
// speed multiple has been lowered for a hero's hyper show and restored.
TEST_F(KindTest, ObstaclesAndTreasureBoxesRideTheGround) {
    for (int enemyNo : {kObstacle, kTreasureBox}) {
        auto enemy = spawnKind<Enemy>(enemyNo);
        frames(2);
        EXPECT_EQ(enemy->state(), EnemyState::run) << enemyNo;
        EXPECT_DOUBLE_EQ(vx(*enemy), -background->speed) << enemyNo;
        // Setting the multiple back to 1 must leave the ground's speed in force and not put the
        // enemy's own speed in its place.
        enemy->setSpeedMultiple(1);
        frames(2);
        EXPECT_DOUBLE_EQ(vx(*enemy), -background->speed) << enemyNo;
        enemy->dispose();
    }
    auto obstacle = spawnKind<Obstacle>(kObstacle);
    obstacle->setSpeedMultiple(0.02);
    frames(2);
    EXPECT_DOUBLE_EQ(vx(*obstacle), 0) << "its own speed, 0, times the multiple";
    auto box = spawnKind<TreasureBox>(kTreasureBox);
    // Lowered and restored with no frame between, so the box must end up following the ground
    // again whatever the lowered value did.
    box->setSpeedMultiple(0.02);
    box->setSpeedMultiple(1);
    frames(2);
    EXPECT_DOUBLE_EQ(vx(*box), -background->speed);
}

TEST_F(KindTest, TreasureBoxIsStruckLikeAnEnemyButTouchesNobody) {
    auto box = spawnKind<TreasureBox>(kTreasureBox);
    box->setRole({.gold = 30});
    EXPECT_EQ(box->image()->body().cType(), "TREASUREBOX");
    frames(2);
    EXPECT_TRUE(box->hit(push(4, 0, 300, 1)));
    // The push takes over from the ground's scrolling, so the velocity is the pushed 4 and not the
    // background's speed.
    frames(2);
    EXPECT_EQ(box->hitState(), HitState::groundHit);
    EXPECT_DOUBLE_EQ(vx(*box), 4);
    box->hit(push(0, 0, 0, 1000));
    EXPECT_EQ(box->state(), EnemyState::dead);
    EXPECT_TRUE(logged("dropItem gold 30"));
}

TEST_F(KindTest, BarrelDiesLikeAWalkingEnemy) {
    auto barrel = spawnKind<Enemy>(kBarrel);
    frames(2);
    barrel->hit(push(0, 0, 0, 1000));
    EXPECT_EQ(barrel->state(), EnemyState::dead);
    ms(1700);
    EXPECT_FALSE(barrel->inUse());
}

}  // namespace
}  // namespace ov::testing
