/*
 * Spawns enemies of the sample table by number, moves a simulated clock by frames or milliseconds,
 * and checks state, velocity, fade and return to the pool against fixed times. A hit is built by
 * push, whose last two numbers are how long it holds the enemy in ms and its damage; 10000 is used
 * as a killing blow. The first tests run many kinds through one shared rule, the later ones take
 * one kind and its own behaviour. Waits add up within a test, so changing one moves the moment at
 * which each later check is made.
 */
#include <gtest/gtest.h>

#include <set>

#include "actors/kinds/archer.h"
#include "actors/kinds/ghost.h"
#include "actors/kinds/ghoulacc.h"
#include "actors/kinds/golddropsoldier.h"
#include "actors/kinds/wolf.h"
#include "core/scenery/imagesheetloader.h"
#include "tests/actors/kinds/kind_fixture.h"

namespace ov::testing {
namespace {

// These numbers must match enemyNo in the sample table, because the spawn helpers look the kinds
// up by them.
constexpr int kBat = 50101, kDevilCrow = 50102, kRemy = 50103, kRemy2 = 50104, kGhoul = 50105, kGhoulAcc = 50106,
              kGhost = 50107, kWolf = 50108, kGoldSoldier = 50109, kUndeadElf = 50110, kArcher = 50111;
// One frame at 60 a second, about 16.7 ms. The archer tests use it as tolerance, since an event
// can only be seen at the end of the frame it falls in.
constexpr double kFrameMs = 1000.0 / 60;

// Every sample kind, killed as the clear's killAll kills it (the ghost while
// it still rises), is back in the pool within its death's time: none stalls.
TEST_F(KindTest, EveryKindOfTheSampleTableEndsAfterAKill) {
    // The rows are read from the table itself rather than from the constants above, so a kind
    // added to the table is tested without a change to the loop; only the expected 17 has to
    // follow.
    const auto rows = plat::readJsonFile(sourceDir() + "/devserver/data/tables/enemydb.json");
    int kinds = 0;
    for (const auto& row : *rows) {
        // Integer division keeps 50100 to 50199: 50111 / 100 is 501, while 50200 / 100 is 502.
        if (row["enemyNo"].get<int>() / 100 != 501) continue;
        ++kinds;
        auto enemy = spawnRow<EnemyCharacter>(row);
        ms(100);
        // A kind may already have left or be dying after 100 ms, and then it must not be killed a
        // second time.
        if (enemy->inUse() && enemy->alive()) enemy->die();
        ms(4500);
        EXPECT_FALSE(enemy->inUse()) << row["base"];
        EXPECT_FALSE(enemy->image()->getObj()->isVisible()) << row["base"];
    }
    // Guards the loop itself: if the filter matched nothing, the expectations inside would pass
    // without testing anything.
    EXPECT_EQ(kinds, 17);
    // Each spawn raises the live count, so zero shows that every enemy gave its place back exactly
    // once, not merely that it was hidden.
    EXPECT_EQ(counter.count, 0);
}

TEST_F(KindTest, ShortDeathKindsGoBackAtTheEndOfTheirDeathWithoutFading) {
    for (int enemyNo : {kBat, kDevilCrow, kRemy, kRemy2, kGoldSoldier}) {
        auto enemy = spawnKind<Enemy>(enemyNo);
        frames(2);
        // The push of 9 throws the enemy up while the damage kills it, so the death begins off the
        // ground.
        enemy->hit(push(0, 9, 0, 10000));
        frames(2);
        const double at = x(*enemy);
        EXPECT_EQ(enemy->state(), EnemyState::dead) << enemyNo;
        // With the two frames before it this is about 283 ms after the hit, still inside the
        // death; the next 200 ms carry it to about 483, past the end.
        ms(250);
        EXPECT_DOUBLE_EQ(x(*enemy), at) << enemyNo << " stops where it is, in the air too";
        EXPECT_DOUBLE_EQ(enemy->image()->getObj()->alpha(), 1) << enemyNo;
        ms(200);
        EXPECT_FALSE(enemy->inUse()) << enemyNo;
    }
    EXPECT_EQ(counter.count, 0);
}

TEST_F(KindTest, PlainWalkersFadeLikeTheWalkingEnemy) {
    // Unlike the short deaths above, these two are still on the field 1050 ms after the kill,
    // partly faded, and are gone by 1850 ms.
    for (int enemyNo : {kGhoul, kUndeadElf}) {
        auto enemy = spawnKind<Enemy>(enemyNo);
        frames(2);
        enemy->hit(push(0, 0, 0, 10000));
        ms(450 + 600);
        EXPECT_TRUE(enemy->inUse()) << enemyNo;
        EXPECT_LT(enemy->image()->getObj()->alpha(), 1) << enemyNo;
        ms(800);
        EXPECT_FALSE(enemy->inUse()) << enemyNo;
    }
}

TEST_F(KindTest, AcceleratingGhoulRunsTwiceAsFastFromX700) {
    auto ghoul = spawnKind<GhoulAcc>(kGhoulAcc);
    frames(2);
    // Walking speed before the line is 1.5 to the left; the fast speed checked below is exactly
    // double.
    EXPECT_DOUBLE_EQ(vx(*ghoul), -1.5);
    ASSERT_TRUE(until([&] { return x(*ghoul) <= 700; }));
    frames(2);
    // Two frames are run after the crossing because the switch is seen in an update, not at the
    // moment x passes 700.
    EXPECT_TRUE(ghoul->isFast());
    EXPECT_DOUBLE_EQ(vx(*ghoul), -3);

    // Knocked back past the line, it walks at its own speed again until x 700.
    ghoul->hit(push(6, 0, 400));
    // Longer than the 400 ms of the push, so the ghoul is walking again and the velocity read is
    // its own, not the push's.
    ms(420);
    EXPECT_GT(x(*ghoul), 700);
    EXPECT_FALSE(ghoul->isFast());
    EXPECT_DOUBLE_EQ(vx(*ghoul), -1.5);
    ASSERT_TRUE(until([&] { return x(*ghoul) <= 700; }));
    frames(2);
    EXPECT_DOUBLE_EQ(vx(*ghoul), -3);

    // A fast ghoul stays fast after a hero's hyper show slowed everyone.
    ghoul->setSpeedMultiple(0.02);
    frames(2);
    EXPECT_DOUBLE_EQ(vx(*ghoul), -0.06);
    ghoul->setSpeedMultiple(1);
    frames(2);
    EXPECT_DOUBLE_EQ(vx(*ghoul), -3);
}

TEST_F(KindTest, AcceleratingGhoulKilledJustBeforeTheLineNeverSwitches) {
    auto ghoul = spawnKind<GhoulAcc>(kGhoulAcc);
    // Stops up to three points short of the line, so the kill lands while the ghoul still walks at
    // its first speed. A larger margin could leave the fading body short of 700 and the test would
    // prove nothing.
    ASSERT_TRUE(until([&] { return x(*ghoul) <= 703; }));
    ghoul->hit(push(0, 0, 0, 10000));
    ms(600);  // the fade drifts it past x 700 with the ground
    EXPECT_LT(x(*ghoul), 700);
    EXPECT_EQ(ghoul->state(), EnemyState::dead);
    EXPECT_FALSE(ghoul->isFast());
    // The body moves only as fast as the ground scrolls. A switch to fast running after death
    // would show here as -3.
    EXPECT_DOUBLE_EQ(vx(*ghoul), -background->speed);
}

TEST_F(KindTest, GhostRisesAtAWholeXBetween400And850AndIgnoresHitsMeanwhile) {
    std::set<double> seen;
    // Where the ghost rises is drawn at random, so one spawn proves little. Forty spawns check the
    // bounds each time, and more than 20 different places show that the draw really varies.
    for (int i = 0; i < 40; ++i) {
        auto ghost = spawnKind<Ghost>(kGhost);
        const double at = x(*ghost);
        EXPECT_GE(at, 400);
        EXPECT_LE(at, 850);
        // Equal to its own floor means a whole number; 512.5 would fail against 512.
        EXPECT_EQ(at, std::floor(at));
        seen.insert(at);
        // Handed back at once, so that forty ghosts do not stay on the field together.
        ghost->dispose();
    }
    EXPECT_GT(seen.size(), 20u);

    auto ghost = spawnKind<Ghost>(kGhost);
    EXPECT_DOUBLE_EQ(ghost->shadow()->x(), x(*ghost) + ghost->shadowAdj().x);
    ms(300);
    ghost->hit(push(5, 5, 0, 10000));
    // Full hp and the state none show that the killing hit was dropped altogether, not kept until
    // the rising ends.
    EXPECT_EQ(ghost->hp(), ghost->stats().maxHp);
    EXPECT_EQ(ghost->state(), EnemyState::none);
    ms(350);  // the rising (500 ms) and the end delay are over
    EXPECT_EQ(ghost->state(), EnemyState::run);
    frames(2);
    EXPECT_DOUBLE_EQ(vx(*ghost), -1.8);
}

TEST_F(KindTest, GhostKilledWhileRisingFadesWhereItIsAndNeverWalks) {
    auto ghost = spawnKind<Ghost>(kGhost);
    ms(200);
    // die() takes effect during the rising although a hit does not, which is why the kill goes
    // through it here.
    ghost->die();
    EXPECT_EQ(ghost->state(), EnemyState::dead);
    // Now 1100 ms after the spawn, well past the moment when an unharmed ghost starts to run. The
    // end of the rising must therefore not overwrite dead with run.
    ms(900);
    EXPECT_EQ(ghost->state(), EnemyState::dead);
    EXPECT_LT(ghost->image()->getObj()->alpha(), 1);
    ms(1200);
    EXPECT_FALSE(ghost->inUse());
    EXPECT_EQ(counter.count, 0);
}

TEST_F(KindTest, WolfLeapsAtX600WithItsVelocityTimesTheMultiple) {
    // The pair is the speed multiple and the sideways velocity expected from it: -19 * 0.02 =
    // -0.38.
    const std::pair<double, double> cases[] = {{1, -19}, {0.02, -0.38}};
    for (const auto& [multiple, leapX] : cases) {
        auto wolf = spawnKind<Wolf>(kWolf, false);
        // Already past the leap line at 600, so baseAttack leaps at once instead of walking first.
        wolf->placeAt(590, std::nullopt);
        // Set before baseAttack, because the leap takes its velocity when it starts.
        wolf->presetSpeedMultiple(multiple);
        wolf->baseAttack();
        EXPECT_EQ(wolf->state(), EnemyState::jump) << multiple;
        frames(1);
        EXPECT_DOUBLE_EQ(vx(*wolf), leapX) << multiple;
        // The same in both cases, so the upward part is not multiplied: -12 * 0.02 would be -0.24.
        // The tolerance of 1 leaves room for the fall during the one frame that has passed.
        EXPECT_NEAR(vy(*wolf), -12, 1) << multiple;
        EXPECT_TRUE(wolf->lumoEffect()->isVisible()) << multiple;
        wolf->dispose();
        EXPECT_FALSE(wolf->lumoEffect()->isVisible());
    }

    auto walker = spawnKind<Wolf>(kWolf);
    ASSERT_TRUE(until([&] { return walker->state() == EnemyState::jump; }));
    EXPECT_LE(x(*walker), 600);
    // The lower bound catches a leap that starts late, more than ten points past the line.
    EXPECT_GT(x(*walker), 590);
    frames(1);
    EXPECT_DOUBLE_EQ(vx(*walker), -19);
    // The leap carries it past the left edge: it leaves the field.
    ASSERT_TRUE(until([&] { return !walker->inUse(); }, 120));
}

TEST_F(KindTest, WolfKnockedDownCloseInLeapsAgainAfterItsBounce) {
    auto wolf = spawnKind<Wolf>(kWolf, false);
    wolf->placeAt(400, std::nullopt);
    // The state is set directly because baseAttack would make a wolf at x 400 leap at once, and
    // the test needs one that is on the ground when it is hit.
    wolf->setState(EnemyState::run);  // standing close in, not yet leaping
    frames(2);
    wolf->hit(push(3, 9));
    EXPECT_FALSE(wolf->lumoEffect()->isVisible());
    frames(2);
    EXPECT_EQ(wolf->hitState(), HitState::airHit);
    ASSERT_TRUE(until([&] { return wolf->bounceCounter() == 0; }, 200));
    // At the last bounce the wolf is still in its hit state; the new leap comes only after that,
    // so the two waits have to stay in this order.
    EXPECT_EQ(wolf->state(), EnemyState::hit);
    ASSERT_TRUE(until([&] { return wolf->state() == EnemyState::jump; }, 200));
    EXPECT_TRUE(wolf->lumoEffect()->isVisible());
}

TEST_F(KindTest, GoldSoldierPaysItsLevelsGoldOnEveryHitItTakes) {
    struct Case {
        // The bounds run from half the level to one and a half times it: level 10 gives 5 to 15,
        // and level 3 gives 1.5 to 4.5, seen as 2 to 5. Level 0 pays nothing and makes no drop at
        // all.
        int level, low, high;
    } cases[] = {{10, 5, 15}, {3, 2, 5}, {0, 0, 0}};
    for (const auto& c : cases) {
        plat::Json row = sampleRow(kGoldSoldier);
        row["level"] = c.level;
        // Enough hp to live through 300 hits of 1 damage each, so that no hit is refused because
        // the soldier is dead.
        row["maxHp"] = 100000;
        auto soldier = spawnRow<GoldDropSoldier>(row);
        frames(2);
        // The record of drops belongs to the fixture and is shared by the three cases, so it has
        // to be emptied before each count.
        drops.drops.clear();
        std::set<int> amounts;
        // Many hits, so that both ends of the range are practically sure to turn up. No frame
        // passes between them, so hits within the same frame each pay as well.
        for (int i = 0; i < 300; ++i) soldier->hit(push(0, 0, 0, 1));
        for (const auto& drop : drops.drops) amounts.insert(drop.value.get<int>());
        if (c.level == 0) {
            EXPECT_TRUE(drops.drops.empty());
        } else {
            EXPECT_EQ(drops.drops.size(), 300u) << c.level;
            // The set is sorted, so its first and last elements are the smallest and largest
            // payment. Level 0 is kept out of this branch because an empty set has no first
            // element to read.
            EXPECT_EQ(*amounts.begin(), c.low) << c.level;
            EXPECT_EQ(*amounts.rbegin(), c.high) << c.level;
        }
        soldier->dispose();
    }
}

TEST_F(KindTest, GoldSoldierPaysNothingForHitsItDoesNotTake) {
    // The false leaves out the start of the walk, which baseAttack gives further down.
    auto soldier = spawnKind<GoldDropSoldier>(kGoldSoldier, false);
    soldier->hit(push(0, 0, 0, 1));  // not walking yet
    EXPECT_TRUE(drops.drops.empty());
    soldier->baseAttack();
    frames(2);
    soldier->pause();
    soldier->hit(push(0, 0, 0, 10000));  // the killing hit pays
    ASSERT_EQ(drops.drops.size(), 1u);
    // While paused the soldier stops at aboutToDie instead of dead, and hits in that state are
    // refused and unpaid.
    EXPECT_EQ(soldier->state(), EnemyState::aboutToDie);
    soldier->hit(push(0, 0, 0, 10000));  // its death waits for the resume
    EXPECT_EQ(drops.drops.size(), 1u);
}

class ArcherTest : public KindTest {
protected:
    std::shared_ptr<Archer> spawnArcher() { return spawnKind<Archer>(kArcher); }

    // Runs frame by frame until `ms` have passed since `start`, noting the
    // first time (from `start`) each state was entered.
    std::map<std::string, double> follow(Archer& archer, double start, double ms) {
        std::map<std::string, double> entered;
        while (now() - start < ms) {
            frames(1);
            if (const std::string name(stateName(archer.state())); !entered.count(name)) entered[name] = now() - start;
        }
        return entered;
    }
};

TEST_F(ArcherTest, FliesInShootsWaitsAndFliesOutToLeaveTheField) {
    auto archer = spawnArcher();
    const double start = now();
    EXPECT_DOUBLE_EQ(x(*archer), 1300);
    EXPECT_DOUBLE_EQ(y(*archer), 480 - 70 - 60);
    EXPECT_EQ(archer->state(), ArcherState::comeIn);

    std::map<std::string, double> entered;
    double shotAt = -1, shotX = 0, sensorBackAt = -1, releasedAt = -1, xAtHalf = 0;
    plat::Point lastOnStage{0, 0};
    // The loop ends when the archer is released; 7000 ms is only a limit in case it never is, and
    // then releasedAt stays -1 and fails its check.
    while (now() - start < 7000 && releasedAt < 0) {
        frames(1);
        const double t = now() - start;
        if (const std::string name(stateName(archer->state())); !entered.count(name)) entered[name] = t;
        const double sensor = archer->arrowPhysics()->x();
        // The comma keeps both assignments under the condition. A parked sensor means that no
        // arrow is flying, so the first other x marks the shot.
        if (shotAt < 0 && sensor != Archer::kSensorParkedX) shotAt = t, shotX = sensor;
        if (shotAt >= 0 && sensorBackAt < 0 && sensor == Archer::kSensorParkedX) sensorBackAt = t;
        // Half a frame to either side of 1000 ms picks the frame nearest to the middle of the 2000
        // ms flight in.
        if (std::abs(t - 1000) < kFrameMs / 2) xAtHalf = x(*archer);
        // The position is noted only while the archer is in use, so after the loop this holds its
        // last place on the field.
        if (archer->inUse()) lastOnStage = archer->image()->getPosition();
        else releasedAt = t;
    }
    const double slack = 2 * kFrameMs;
    // Halfway from 1300 to 800.
    EXPECT_NEAR(xAtHalf, 1050, 10);
    // A state never entered reads as 0 from the map, so a missing one fails here too.
    EXPECT_NEAR(entered["attack"], 2000, slack);
    EXPECT_NEAR(shotAt, 2800, slack);
    // The sensor covers 770 points in 500 ms, about 26 a frame, and may have moved for one frame
    // before it is first seen; hence the 40.
    EXPECT_NEAR(shotX, 800 - 30, 40) << "the sensor leaves 30 points before the bow";
    EXPECT_NEAR(sensorBackAt, 3300, slack) << "after reaching x 0 in 500 ms";
    EXPECT_NEAR(entered["run"], 2700, slack);  // the 600 ms attack and its end delay
    EXPECT_NEAR(entered["goOut"], 3700, slack);
    EXPECT_NEAR(releasedAt, 6700, slack) << "back at its start it leaves the live count";
    EXPECT_NEAR(lastOnStage.x, 1300, 5);
    EXPECT_NEAR(lastOnStage.y, 350 - 200, 5);
    EXPECT_EQ(counter.count, 0);
}

TEST_F(ArcherTest, HitsChangeOnlyHpUntilTheGoOutWhichTheyHalt) {
    auto archer = spawnArcher();
    ms(1000);
    const double before = x(*archer);
    archer->hit(push(9, 9, 300, 10));
    EXPECT_EQ(archer->hp(), archer->stats().maxHp - 10);
    EXPECT_EQ(archer->state(), ArcherState::comeIn);
    ms(500);
    // The flight in covers 500 points in 2000 ms, so 500 ms are worth about 125. More than 100
    // shows that the hit did not hold it up.
    EXPECT_LT(x(*archer), before - 100);

    ms(3000);  // 4500: going out
    ASSERT_EQ(archer->state(), ArcherState::goOut);
    archer->hit(push(9, 9, 300, 10));
    const double halted = x(*archer);
    // Still within the 300 ms of the hit, so the archer hangs still with its wing hidden; 200 ms
    // later the halt is over and it flies on to the right.
    ms(250);
    EXPECT_DOUBLE_EQ(x(*archer), halted);
    EXPECT_FALSE(archer->wing()->getObj()->isVisible());
    ms(200);
    EXPECT_GT(x(*archer), halted);
    EXPECT_TRUE(archer->wing()->getObj()->isVisible());
}

TEST_F(ArcherTest, KeepsFlyingThroughAPauseAndDiesWithItsOwnFlightsOnly) {
    auto archer = spawnArcher();
    auto other = spawnArcher();
    archer->pause();
    ms(1000);
    EXPECT_NEAR(x(*archer), 1050, 10);
    archer->hit(push(0, 0, 0, 10000));
    EXPECT_EQ(archer->state(), ArcherState::dead);
    EXPECT_TRUE(logged("getExp 0"));
    // 2100 ms in all, just after the other archer's arrival at 2000 and before its attack ends at
    // 2700. Ending the dead one's flight must not end the flights of both.
    ms(1100);
    EXPECT_EQ(other->state(), ArcherState::attack) << "another archer's fly-in goes on";
    EXPECT_FALSE(archer->inUse());
}

// A touch shoots again in place of a pending shot, yet the go-out keeps its
// time, so an archer whose arrows keep hitting still leaves.
TEST_F(ArcherTest, ATouchShootsAgainWithoutPuttingOffTheGoOut) {
    auto archer = spawnArcher();
    const double start = now();
    const AttackKey touch = AttackKey::touching(*archer->arrowPhysics());
    std::vector<double> shotTimes;
    double lastSensor = archer->arrowPhysics()->x(), releasedAt = -1;
    std::map<std::string, double> entered;
    bool touchedWaiting = false, touchedFlying = false;
    double flyingTouchAt = 0;
    while (now() - start < 7500 && releasedAt < 0) {
        frames(1);
        const double t = now() - start;
        // A window one frame wide, so the touch happens on a single frame near 2300 ms, before the
        // shot due at 2800.
        if (t > 2300 - kFrameMs / 2 && t < 2300 + kFrameMs / 2) {
            EXPECT_EQ(archer->getAttackInfo(touch).minDmg, 9);  // before the first shot: it is replaced
        }
        if (!touchedWaiting && archer->state() == ArcherState::run) {
            touchedWaiting = true;
            // Asking for the attack record is what counts as a touch: the call returns the damage
            // and starts a new attack as well.
            archer->getAttackInfo(touch);
            EXPECT_EQ(archer->state(), ArcherState::attack);
        }
        if (!touchedFlying && archer->state() == ArcherState::goOut && t > 4500) {
            touchedFlying = true;
            flyingTouchAt = t;
            archer->getAttackInfo(touch);
            EXPECT_EQ(archer->state(), ArcherState::goOut) << "the flight goes on";
        }
        if (const std::string name(stateName(archer->state())); !entered.count(name)) entered[name] = t;
        const double sensor = archer->arrowPhysics()->x();
        // Counts the moments when the sensor leaves its parking place, so a flight lasting many
        // frames adds one shot.
        if (lastSensor == Archer::kSensorParkedX && sensor != Archer::kSensorParkedX) shotTimes.push_back(t);
        lastSensor = sensor;
        if (!archer->inUse()) releasedAt = t;
    }
    // The touches at 2300 and 3000 each replace the pending shot; the one in the flight shoots from it.
    ASSERT_EQ(shotTimes.size(), 2u);
    // The shot due at 2800 was replaced at 2300, and the one then due at 3100 was replaced at
    // 3000, which leaves 3800.
    EXPECT_NEAR(shotTimes[0], 3000 + 800, 2 * kFrameMs);
    EXPECT_NEAR(shotTimes[1], flyingTouchAt + 800, 2 * kFrameMs);
    EXPECT_NEAR(entered["goOut"], 2300 + 700 + 1000, 2 * kFrameMs) << "the first cycle's end sets the go-out";
    // The flight out keeps its 3000 ms although a touch started a shot in the middle of it.
    EXPECT_NEAR(releasedAt, entered["goOut"] + 3000, 2 * kFrameMs);
}

}  // namespace
}  // namespace ov::testing
