// The charging and summoning bosses: each pattern as a log of state changes
// on the virtual clock, the summons they make, how they take hits and die.

#include <gtest/gtest.h>

#include "actors/bosses/bosssoldier.h"
#include "actors/bosses/hellhound.h"
#include "actors/bosses/remyboss.h"
#include "actors/bosses/toffeboss.h"
#include "tests/actors/bosses/boss_fixture.h"

namespace ov::testing {
namespace {

// Numbers of the sample enemies that spawnBoss is asked for. The hound's number also looks up a
// data row directly, in the test that builds a hound by hand.
constexpr int kSoldier = 50901, kHellhound = 50902, kRemy = 50903, kToffe = 50904;
// One frame at 60 a second, about 16.67 ms. A change is noticed only on a frame step, so the time
// checks allow two or three frames, 33 or 50 ms.
constexpr double kFrameMs = 1000.0 / 60;

// Cuts the state out of each log line, the text between the first and the last space. In "3000 run
// 480" these are at 4 and 8, so three characters from 5 on give "run". A state name may itself
// hold spaces, but the line must have a time before it and a position after it.
std::vector<std::string> statesOf(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& line : log) {
        const auto first = line.find(' ');
        out.push_back(line.substr(first + 1, line.rfind(' ') - first - 1));
    }
    return out;
}

// Reads the position behind the last space; std::stod throws if no number stands there.
double xOfLine(const std::string& line) { return std::stod(line.substr(line.rfind(' ') + 1)); }

TEST_F(BossTest, SoldierWalksInStandsChargesBouncesAndReturnsTo800) {
    // The scripted draw has to be queued before the boss makes its own, so it goes in ahead of the
    // spawn.
    draws.push(2);  // the first charge at twice moveSpeed
    auto boss = spawnBoss<bossSoldier>(kSoldier);
    ASSERT_DOUBLE_EQ(boss->moveSpeed(), 3);
    frames(2);
    EXPECT_DOUBLE_EQ(boss->xVelocity(), -6);  // the walk-in ignores moveSpeed
    // The walk-in is already under way when the log starts, and the log takes a line only on a
    // change. Its first entry is therefore the stand that ends the walk-in, not the run itself.
    const auto pattern = patternLog(
        16000, [&] { return std::string(stateName(boss->state())); }, [&] { return boss->image()->getPosition().x; });
    const std::vector<std::string> expected = {"stand", "run", "bouncing", "stand", "goBack", "stand", "run"};
    // Seven entries must exist before the code below copies states.begin() + 7 and reads
    // pattern[6]; the ASSERT ends the test here if the log is shorter.
    ASSERT_GE(pattern.size(), expected.size()) << ::testing::PrintToString(pattern);
    const auto states = statesOf(pattern);
    EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 7), expected)
        << ::testing::PrintToString(pattern);
    // The boss stops on the first step at or past its mark, so the position gets a margin: 12 is
    // twice the walk-in velocity of 6.
    EXPECT_NEAR(xOfLine(pattern[0]), bossSoldier::kInitPos, 12);
    EXPECT_NEAR(logTime(pattern[1]) - logTime(pattern[0]), 3000, 2 * kFrameMs);
    EXPECT_NEAR(xOfLine(pattern[2]), bossSoldier::kBounceX, 12);
    EXPECT_NEAR(logTime(pattern[4]) - logTime(pattern[3]), 3000, 2 * kFrameMs);  // DELAYTIME
    EXPECT_NEAR(xOfLine(pattern[5]), bossSoldier::kReturnX, 6);
    EXPECT_NEAR(logTime(pattern[6]) - logTime(pattern[5]), 3000, 2 * kFrameMs);
}

TEST_F(BossTest, ChargeSpeedsAreDrawnAndFollowTheMultiple) {
    struct Case {
        int boss, draw;
        double multiple, velocity;
    };
    // The draw picks a factor and is not the factor itself: 1 gives 1, 2 gives 2, and 3 gives a
    // half for the hound. With a moveSpeed of 3, draw 2 at multiple 0.02 is 3 * 2 * 0.02 = 0.12,
    // and the hound's draw 3 is 3 * 0.5 = 1.5. The sign is negative because charges run left.
    const Case cases[] = {{kSoldier, 1, 1, -3},
                          {kSoldier, 2, 1, -6},
                          {kHellhound, 3, 1, -1.5},
                          {kSoldier, 2, 0.02, -0.12},
                          {kHellhound, 1, 0.5, -1.5}};
    for (const auto& c : cases) {
        draws.push(c.draw);
        // The hound's number is spawned here as a plain bossSoldier, so its different answer to a
        // draw does not depend on the Hellhound class.
        auto boss = spawnBoss<bossSoldier>(c.boss, 480, c.multiple);
        boss->goAttack();
        frames(2);
        EXPECT_NEAR(boss->xVelocity(), c.velocity, 1e-9) << c.boss << " draw " << c.draw;
        boss->setSpeedMultiple(0.5);  // under way: moveSpeed times the new multiple
        frames(2);
        EXPECT_NEAR(boss->xVelocity(), -boss->moveSpeed() * 0.5, 1e-9);
        boss->removeAll();
    }
}

TEST_F(BossTest, SoldierTakesNoKnockBackAndDiesAtOnceAsTheStageBoss) {
    auto boss = spawnBoss<bossSoldier>(kSoldier);
    frames(2);
    // The last argument of push is the damage, as the 100 missing from hp below shows. The push
    // values before it must leave both the run and its velocity of -6 untouched.
    boss->hit(push(8, 9, 500, 100));
    frames(2);
    EXPECT_EQ(boss->state(), EnemyState::run);
    EXPECT_DOUBLE_EQ(boss->xVelocity(), -6);
    EXPECT_EQ(boss->hp(), boss->stats().maxHp - 100);
    boss->hit(push(0, 0, 0, 100000));
    EXPECT_FALSE(boss->alive());
    EXPECT_EQ(boss->state(), EnemyState::dead);
    EXPECT_EQ(std::count(log->begin(), log->end(), "clear"), 1);
    // The kill has to be reported before the stage is cleared. A missing "setIfKilledBoss" also
    // fails here, since find would then return end(), which is not before the "clear" entry.
    EXPECT_EQ(std::find(log->begin(), log->end(), "setIfKilledBoss") < std::find(log->begin(), log->end(), "clear"),
              true);
    frames(200);  // the death sequence, the fade and the release
    EXPECT_FALSE(boss->inUse());
    // The live count falls back to zero only if the boss gives up its place exactly once on
    // release.
    EXPECT_EQ(counter.count, 0);
}

TEST_F(BossTest, SoldierKilledInItsBounceLandsAndThenFades) {
    auto boss = spawnBoss<bossSoldier>(kSoldier);
    // Starts the bounce directly, without the walk-in and charge. Four frames later the boss must
    // be in the air, which means a smaller y than its resting line.
    boss->bounce();
    frames(4);
    const double yInFlight = boss->image()->getPosition().y;
    EXPECT_LT(yInFlight, boss->restingY());
    boss->hit(push(0, 0, 0, 100000));
    // One second passes after the killing blow. Death must not freeze the vertical movement, or
    // the body would fade in mid-air.
    frames(60);
    EXPECT_NEAR(boss->image()->getPosition().y, boss->restingY(), 0.01);  // it finished the flight
    frames(120);
    EXPECT_FALSE(boss->inUse());
}

TEST_F(BossTest, HellhoundAlternatesChargeAndSummon) {
    // Draws are used in the order they are pushed: the charge comes first in the cycle and takes
    // the 1, and the later summon takes the 3.
    draws.push(1);  // charge speed
    draws.push(3);  // three minions
    auto boss = spawnBoss<Hellhound>(kHellhound);
    const auto pattern = patternLog(
        22000, [&] { return std::string(stateName(boss->state())); }, [&] { return boss->image()->getPosition().x; });
    const std::vector<std::string> cycle = {"stand", "run", "bouncing", "stand", "goBack", "stand"};
    ASSERT_GE(pattern.size(), cycle.size()) << ::testing::PrintToString(pattern);
    const auto states = statesOf(pattern);
    EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 6), cycle) << ::testing::PrintToString(pattern);
    // stand 3000, growl 1000, then the charge
    EXPECT_NEAR(logTime(pattern[1]) - logTime(pattern[0]), 4000, 2 * kFrameMs);
    EXPECT_NEAR(logTime(pattern[4]) - logTime(pattern[3]), 2000, 2 * kFrameMs);  // DELAYTIME
    // Back at x 800: stand 3000, then the summon: three minions 200 ms apart.
    const double standAt800 = logTime(pattern[5]);
    ASSERT_EQ(minions.summoned.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Summoned& s = minions.summoned[i];
        // Counted from the stand at x 800, the minions are due at 3200, 3400 and 3600 ms, so the
        // first also waits one 200 ms step.
        EXPECT_NEAR(s.atMs - standAt800, 3000 + 200 * (i + 1), 2 * kFrameMs) << i;
        EXPECT_EQ(s.enemyNo, 50108);  // the sample wolf
        // Summoned enemies pay neither gold nor experience and are not needed for the clear, so a
        // long fight cannot be farmed and leftover minions do not hold up the stage.
        EXPECT_EQ(s.enemy->role().gold, 0);
        EXPECT_EQ(s.enemy->role().exp, 0);
        EXPECT_FALSE(s.enemy->role().killToClear);
        EXPECT_GE(s.enemy->groundLine(), 450);
        EXPECT_LE(s.enemy->groundLine(), 510);
    }
    // 1000 ms after the summon began: effects hidden, a stand, then the charge again.
    ASSERT_GE(pattern.size(), 7u);
    EXPECT_EQ(statesOf(pattern)[6], "run");
    // The state stays "stand" from the return through the summon and the next wait, so the log has
    // no line in between. The gap is 3000 wait, 1000 summon, 3000 wait and 1000 growl, 8000 ms in
    // all.
    EXPECT_NEAR(logTime(pattern[6]) - standAt800, 3000 + 1000 + 3000 + 1000, 3 * kFrameMs);
    EXPECT_FALSE(boss->dust().visible());
    EXPECT_EQ(counter.count, 4);  // the boss and its minions are live
}

TEST_F(BossTest, HellhoundKeepsItsPatternFromOneSpawnToTheNext) {
    auto boss = spawnBoss<Hellhound>(kHellhound);
    EXPECT_EQ(boss->currentPattern(), 1) << "a new hound opens with the charge";
    // The pattern number belongs to the pooled object and must survive dispose and takeFromPool. A
    // reset on either call would make the hound open with the charge again.
    boss->setPattern(2);  // its charge came; the summon is next
    boss->dispose();
    boss->takeFromPool();
    boss->setInit(480);
    boss->baseAttack();
    EXPECT_EQ(boss->currentPattern(), 2);
    boss->waitAndAttack();
    // The 30 extra frames are 500 ms, enough for the first minion, which comes 200 ms after the
    // summon begins.
    frames(static_cast<int>(Hellhound::kWaitMs / kFrameMs) + 30);
    EXPECT_FALSE(minions.summoned.empty()) << "the spawned-again hound summons first";
}

TEST_F(BossTest, HellhoundMinionsTakeTheBossMultipleAndItsDeathHidesTheEffects) {
    // This hound is built by hand because it needs a seeded random source in its services instead
    // of the scripted draws. The later calls take it from the pool, place it and start it.
    plat::SeededRandom seeded(21);
    ActorServices seededServices{context, runtime.app(), seeded, placements, &world};
    const plat::Json row = sampleEnemyRow(kHellhound);
    auto boss = std::make_shared<Hellhound>(seededServices, enemyServices);
    boss->initialize(layers, row, *skins.find("boss_hellhound"));
    enemies.push_back(boss);
    boss->takeFromPool();
    boss->setInit(480);
    // Set before baseAttack, so the multiple is in place when the summon passes it on to the
    // minions.
    boss->presetSpeedMultiple(0.02);
    boss->baseAttack();
    boss->summon();
    frames(60);
    // The seed decides the count, so the test checks the range of two to four. Four minions at 200
    // ms steps need 800 ms, which the 60 frames above cover.
    ASSERT_GE(minions.summoned.size(), 2u);
    ASSERT_LE(minions.summoned.size(), 4u);
    for (const auto& s : minions.summoned) EXPECT_DOUBLE_EQ(s.enemy->speedMultiple(), 0.02);
    // A second summon leaves spawns pending at the moment of death. The count is then taken at
    // once, and 120 more frames must not raise it.
    boss->summon();
    boss->die();
    EXPECT_FALSE(boss->dust().visible());
    EXPECT_FALSE(boss->summonEff().visible());
    const auto before = minions.summoned.size();
    frames(120);
    EXPECT_EQ(minions.summoned.size(), before);  // death ended the spawn timer
}

TEST_F(BossTest, ToffeActsFirstAt2000AndSendsAMissileEveryThirdAction) {
    for (int i = 0; i < 3; ++i) draws.push(12);  // draws: count, then ground lines take the low end
    auto boss = spawnBoss<ToffeBoss>(kToffe);
    const double start = now();
    frames(10);
    EXPECT_TRUE(boss->shake().running() == false);
    // Actions come at 2000, 7000, 12000 and 17000 ms. The clock ends about 17167 ms after the
    // start, before the fourth action's first minion is due, so one missile is expected.
    runtime.app().advanceMs(17000);
    ASSERT_FALSE(minions.summoned.empty());
    // The first action (a summon) shakes at 2000 ms; its first minion comes 200 ms later.
    EXPECT_NEAR(minions.summoned.front().atMs - start, 2200, 2 * kFrameMs);
    std::vector<double> missiles;
    int firstWave = 0;
    for (const auto& s : minions.summoned) {
        if (s.enemyNo == 50113) missiles.push_back(s.atMs - start);
        // The second action is due at 7000 ms, so this cut-off keeps its minions out of the first
        // wave's count.
        if (s.enemyNo == 50001 && s.atMs - start < 7000) ++firstWave;
    }
    EXPECT_EQ(firstWave, 12);
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_NEAR(missiles[0], 2000 + 2 * 5000, 2 * kFrameMs);
    EXPECT_NEAR(boss->image()->getPosition().y, boss->profile().center, 10);
}

TEST_F(BossTest, ToffeSlidesInAndAPausedDeathWaitsForTheResume) {
    auto boss = spawnBoss<ToffeBoss>(kToffe);
    runtime.app().advanceMs(1100);
    EXPECT_NEAR(boss->image()->getPosition().x, ToffeBoss::kStandX, 0.5);
    EXPECT_NEAR(boss->shadow().sprite()->x(), ToffeBoss::kStandX + boss->shadow().adj().x, 0.5);
    // This brings the clock to 2100 ms, just after the first action began at 2000, so the boss is
    // caught in its shake.
    runtime.app().advanceMs(1000);
    EXPECT_TRUE(boss->shake().running());
    boss->pause();
    // A deadly hit during a pause only marks the boss as about to die: it still counts as alive
    // and the stage is not cleared. resume() then carries out the death, and the clear is logged
    // once.
    boss->hit(push(0, 0, 0, 100000));
    EXPECT_EQ(boss->state(), ToffeBossState::aboutToDie);
    EXPECT_TRUE(boss->alive());
    EXPECT_EQ(std::count(log->begin(), log->end(), "clear"), 0);
    boss->resume();
    EXPECT_EQ(boss->state(), ToffeBossState::dead);
    EXPECT_FALSE(boss->shake().running());  // a death in the shake ends it
    EXPECT_EQ(std::count(log->begin(), log->end(), "clear"), 1);
    frames(60);
    EXPECT_FALSE(boss->inUse());
    EXPECT_FALSE(boss->shadow().sprite()->isVisible());
}

TEST_F(BossTest, RemyStandsShakesSummonsDashesWrapsAndReturns) {
    auto boss = spawnBoss<RemyBoss>(kRemy);
    // The log follows remyState and not state, because attack and toOrigin are told apart only
    // there.
    const auto pattern = patternLog(
        14500, [&] { return std::string(stateName(boss->remyState())); },
        [&] { return boss->image()->getPosition().x; });
    ASSERT_GE(pattern.size(), 4u) << ::testing::PrintToString(pattern);
    EXPECT_EQ(statesOf(pattern)[0], "stand");
    EXPECT_NEAR(xOfLine(pattern[0]), RemyBoss::kInitPos, 12);
    EXPECT_EQ(statesOf(pattern)[1], "attack");
    EXPECT_NEAR(logTime(pattern[1]) - logTime(pattern[0]), 4300 + 1000, 3 * kFrameMs);
    EXPECT_EQ(statesOf(pattern)[2], "toOrigin");
    EXPECT_NEAR(logTime(pattern[2]) - logTime(pattern[1]), 6000, 2 * kFrameMs);
    // 6000 ms at 5 points a frame from x 850: one wrap to x 1200, then left of 850 again.
    EXPECT_LT(xOfLine(pattern[2]), RemyBoss::kInitPos);
    EXPECT_GT(xOfLine(pattern[2]), 0);
    ASSERT_EQ(minions.summoned.size(), 1u);
    EXPECT_NEAR(minions.summoned[0].atMs - logTime(pattern[0]), 2000, 2 * kFrameMs);
    EXPECT_EQ(minions.summoned[0].enemy->groundLine(), 450);
    // The return runs right at -moveSpeed and stands at 850 again.
    ASSERT_GE(pattern.size(), 4u) << ::testing::PrintToString(pattern);
    EXPECT_EQ(statesOf(pattern)[3], "stand");
    EXPECT_NEAR(xOfLine(pattern[3]), RemyBoss::kInitPos, 12);
    // The return works by a negative moveSpeed, and the sign is still turned when the log ends.
    EXPECT_LT(boss->moveSpeed(), 0);
}

TEST_F(BossTest, RemyTakesKnockBackOnlyWalkingInAndDashing) {
    auto boss = spawnBoss<RemyBoss>(kRemy);
    frames(2);
    boss->hit(push(4, 0, 300, 10));
    EXPECT_EQ(boss->state(), EnemyState::hit);  // walking in
    // The knock-back was given 300 ms, so after 400 the boss has to be walking in again.
    runtime.app().advanceMs(400);
    EXPECT_EQ(boss->state(), EnemyState::run);
    boss->waitAndAttack();
    // While it stands, a hit costs hp but does not change the state. The two hits of 10 together
    // make the 20 checked below.
    boss->hit(push(4, 0, 300, 10));
    EXPECT_EQ(boss->state(), EnemyState::stand);
    EXPECT_EQ(boss->hp(), boss->stats().maxHp - 20);
    runtime.app().advanceMs(2100);
    EXPECT_TRUE(boss->shake().running());
    boss->hit(push(0, 0, 0, 100000));  // standing: dies at once
    EXPECT_EQ(boss->state(), EnemyState::dead);
    EXPECT_FALSE(boss->shake().running());
    EXPECT_FALSE(boss->dust().visible());
    frames(60);
    EXPECT_FALSE(boss->inUse());
}

}  // namespace
}  // namespace ov::testing
