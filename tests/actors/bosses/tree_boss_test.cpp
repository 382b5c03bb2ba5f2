// The tree boss: the approach with the background, the walk through its two
// pattern tables, the root strikes, the laser band, the ghost waves and the
// death, on the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>

#include "actors/bosses/treeboss.h"
#include "tests/actors/bosses/boss_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

constexpr int kTree = 50905;
// Events are only seen at frame boundaries, so the timing checks below allow two or three of these
// frames.
constexpr double kFrameMs = 1000.0 / 60;

// The speed is public so that a test can change it before it spawns the tree.
class FixedSpeed : public BackgroundSpeed {
public:
    double getSpeed() const override { return speed; }
    double speed = 8;
};

class TreeBossTest : public BossTest {
protected:
    // Members are initialised before this body runs, so the background already exists when the
    // updater receives it.
    TreeBossTest() { context.positionUpdater().initialize(background); }

    // 200 frames are about 3333 ms. The check inside doesn't stop the caller, so a tree that has
    // not arrived is still returned, with a failure noted.
    std::shared_ptr<TreeBoss> arrivedTree() {
        auto tree = spawnBoss<TreeBoss>(kTree);
        frames(200);
        EXPECT_TRUE(tree->arrived());
        return tree;
    }

    // "t row table" each time the tree moves on in its tables.
    std::vector<std::string> tableWalk(TreeBoss& tree, double ms) {
        // The row number has to be part of the text: rows 3 and 4 are both rootAttack and rows 1
        // and 2 both genGhost, so the pattern name alone would not tell them apart.
        return patternLog(
            ms,
            [&] {
                return std::to_string(tree.runningAction()) + (tree.angryTable() ? " angry" : " normal") + " " +
                       tree.currentRow().pattern;
            },
            [] { return 0.0; });
    }

    std::shared_ptr<FixedSpeed> background = std::make_shared<FixedSpeed>();
};

TEST_F(TreeBossTest, ScrollsInWithTheBackgroundAndStopsIt) {
    auto tree = spawnBoss<TreeBoss>(kTree);
    // These start values are the resting places checked at the end plus the way still to go: 293 +
    // 1300 = 1593 for the body and 554 + 1.2 * 1300 = 2114 for the front piece.
    EXPECT_DOUBLE_EQ(tree->image()->getPosition().x, 1593);
    EXPECT_DOUBLE_EQ(tree->others()->display_obj()->x(), 1300);
    EXPECT_DOUBLE_EQ(tree->others()->frontBg()->x(), 2114);
    frames(60);
    // The front piece moves 1.2 times as fast, so all parts keep their offsets.
    const double groupX = tree->others()->display_obj()->x();
    EXPECT_LT(groupX, 1300);
    // While moving, the parts may differ a little from their exact offsets; the margins 9 and 12
    // lie just above the speed of 8 and 1.2 * 8 = 9.6. After the arrival the positions must match
    // exactly.
    EXPECT_NEAR(tree->image()->getPosition().x - groupX, 293, 9);
    EXPECT_NEAR(tree->others()->frontBg()->x() - 1.2 * groupX, 554, 12);
    // A pause holds every part still, a resume moves them on together.
    context.positionUpdater().pause();
    frames(30);
    EXPECT_DOUBLE_EQ(tree->others()->display_obj()->x(), groupX);
    context.positionUpdater().resume();
    // "standMode" must not be logged during the approach and must be logged once at the arrival,
    // which the second count below checks.
    EXPECT_EQ(std::count(log->begin(), log->end(), "standMode"), 0);
    frames(150);
    ASSERT_TRUE(tree->arrived());
    EXPECT_DOUBLE_EQ(tree->others()->display_obj()->x(), 0);
    EXPECT_DOUBLE_EQ(tree->image()->getPosition().x, 293);
    EXPECT_DOUBLE_EQ(tree->others()->frontBg()->x(), 554);
    EXPECT_EQ(std::count(log->begin(), log->end(), "standMode"), 1);
    const double x = tree->image()->getPosition().x;
    frames(60);
    EXPECT_DOUBLE_EQ(tree->image()->getPosition().x, x);  // it fights in place
}

TEST_F(TreeBossTest, ArrivesAlsoWhenSpawnedWhileTheBackgroundStandsStill) {
    // At speed 0 scrolling alone could never bring the group from 1300 to 0, so the arrival must
    // not depend on it.
    background->speed = 0;
    auto tree = spawnBoss<TreeBoss>(kTree);
    frames(200);
    EXPECT_TRUE(tree->arrived());
    EXPECT_EQ(tree->runningAction(), 2);  // its patterns started
}

TEST_F(TreeBossTest, WalksTheNormalTableFromItsSecondRow) {
    auto tree = spawnBoss<TreeBoss>(kTree);
    // The span includes the approach. The last expected line comes 31200 ms after the arrival, and
    // row 2 then holds for 5000 ms, so an eighth line at 36200 falls outside the 36000 ms.
    const auto walk = tableWalk(*tree, 36000);
    // Row 2 is chosen at the arrival; each line is the next row, chosen when the
    // row before has started its pattern (a wave at once, strikes after 2300 each).
    const std::vector<std::pair<double, std::string>> expected = {
        {0, "2 normal genGhost"},     {5000, "3 normal rootAttack"},  {12300, "4 normal rootAttack"},
        {17600, "5 normal genGhost"}, {20600, "6 normal rootAttack"}, {30200, "1 normal genGhost"},
        {31200, "2 normal genGhost"}};
    // This has to stop the test on a mismatch, because the lines below index the walk by the
    // expected rows and read its first entry.
    ASSERT_EQ(walk.size(), expected.size()) << ::testing::PrintToString(walk);
    // Times are taken from the first line, so the length of the approach doesn't matter.
    const double arrival = logTime(walk[0]);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(logTime(walk[i]) - arrival, expected[i].first, 3 * kFrameMs) << walk[i];
        EXPECT_NE(walk[i].find(expected[i].second), std::string::npos) << walk[i];
    }
}

// The row number set by hand stands for the row just finished, and nextPattern is called directly
// instead of waiting for it. The place carries over as the following number, so 1 leads to 2 and 2
// to 3, while 4 and 6 start again at 1.
TEST_F(TreeBossTest, SwitchesToTheAngryTableAtThirtyPercentKeepingItsPlace) {
    struct Case {
        int runningAction;
        std::string next;
    };
    const Case cases[] = {
        {1, "2 angry genGhost"}, {2, "3 angry rootAttack"}, {4, "1 angry laser"}, {6, "1 angry laser"}};
    for (const auto& c : cases) {
        auto tree = arrivedTree();
        // The arrival has already started a pattern, and its pending timers could move the tree on
        // by themselves.
        tree->cancelTimers();
        tree->setHp(0.3 * tree->stats().maxHp);  // exactly 30 % counts
        tree->setRunningAction(c.runningAction);
        tree->nextPattern();
        EXPECT_EQ(std::to_string(tree->runningAction()) + (tree->angryTable() ? " angry " : " normal ") +
                      tree->currentRow().pattern,
                  c.next);
        tree->removeAll();
    }
    auto tree = arrivedTree();
    // One point above the limit must keep the normal table, which fixes the comparison as "at or
    // below 30 %".
    tree->setHp(0.3 * tree->stats().maxHp + 1);
    tree->cancelTimers();
    tree->nextPattern();
    EXPECT_FALSE(tree->angryTable());
}

// The strike area is sampled after each single frame and every change is noted with its time, so
// two strikes give two entries in each list. The last change is due near 5400 ms, inside the 6000
// ms loop.
TEST_F(TreeBossTest, TwoRootStrikesArmTheStrikeAreaBriefly) {
    auto tree = arrivedTree();
    tree->cancelTimers();
    const int row = tree->runningAction();
    const double start = now();
    std::vector<double> armed, disarmed;
    double nextAt = -1;
    tree->treeAttack(2, 2);
    bool was = false;
    while (now() - start < 6000) {
        frames(1);
        if (tree->strikeAreaArmed() != was) {
            (was ? disarmed : armed).push_back(now() - start);
            was = !was;
        }
        // Only the first row change is kept. If the row never changes, the value stays -1 and the
        // check against 4600 fails.
        if (nextAt < 0 && tree->runningAction() != row) nextAt = now() - start;
    }
    // Each strike begins at 2300 and 4600; the body comes when "atk" has played
    // (600 ms and the image's end delay) and stays 100 ms.
    ASSERT_EQ(armed.size(), 2u);
    ASSERT_EQ(disarmed.size(), 2u);
    EXPECT_NEAR(armed[0], 2300 + 700, 3 * kFrameMs);
    EXPECT_NEAR(armed[1], 4600 + 700, 3 * kFrameMs);
    EXPECT_NEAR(disarmed[0] - armed[0], 100, 2 * kFrameMs);
    EXPECT_NEAR(nextAt, 4600, 2 * kFrameMs);  // the next row's wait begins with the second strike
    const auto* body = tree->attackRange().get();
    EXPECT_DOUBLE_EQ(body->x(), 200);
    EXPECT_DOUBLE_EQ(body->y(), 380);
    EXPECT_DOUBLE_EQ(body->width(), 200);
    EXPECT_DOUBLE_EQ(body->height(), 50);
}

// The checks follow one shot on the clock: the charge effect at once, the beam between 850 and 950
// ms, the armed band by 1250 ms, and the end near 2200 ms, when the next row is chosen.
TEST_F(TreeBossTest, TheLaserChargesBurnsOneSecondAndGoesOn) {
    auto tree = arrivedTree();
    tree->cancelTimers();
    const int row = tree->runningAction();
    const double start = now();
    tree->shootLaser();
    EXPECT_TRUE(tree->others()->skillEff()->isVisible());
    runtime.app().advanceMs(850);
    EXPECT_FALSE(tree->laserObj()->isVisible());
    runtime.app().advanceMs(100);
    EXPECT_TRUE(tree->laserObj()->isVisible());
    EXPECT_EQ(tree->laserObj()->sequence(), "laser1");
    // The first sequence is harmless: the beam is already visible, but its band is armed only with
    // "laser2".
    EXPECT_FALSE(tree->laserBandArmed());
    runtime.app().advanceMs(300);
    EXPECT_EQ(tree->laserObj()->sequence(), "laser2");
    EXPECT_TRUE(tree->laserBandArmed());
    EXPECT_DOUBLE_EQ(tree->laserObj()->x(), 400);
    EXPECT_EQ(tree->runningAction(), row);
    while (tree->laserBandArmed() && now() - start < 3000) frames(1);
    // The loop above gives up at 3000 ms, so a band that never disarms fails here instead of
    // hanging the test.
    EXPECT_NEAR(now() - start, 2200, 2 * kFrameMs);
    EXPECT_FALSE(tree->laserObj()->isVisible());
    EXPECT_NE(tree->runningAction(), row);
    const auto* band = tree->laserRange().get();
    EXPECT_DOUBLE_EQ(band->x(), 480);
    EXPECT_DOUBLE_EQ(band->y(), 300);
    EXPECT_DOUBLE_EQ(band->width(), 800);
}

TEST_F(TreeBossTest, GhostWavesEndOnlyTheirOwnGhosts) {
    auto tree = arrivedTree();
    tree->cancelTimers();
    draws.push(3);  // three ghosts, then delays and ground lines at the low ends
    tree->genGhost(3, 5);
    runtime.app().advanceMs(600);
    ASSERT_EQ(minions.summoned.size(), 3u);
    for (const auto& s : minions.summoned) {
        EXPECT_EQ(s.enemyNo, 50107);  // the sample ghost
        EXPECT_EQ(s.enemy->role().gold, 0);
        EXPECT_EQ(s.enemy->role().exp, 0);
        EXPECT_GE(s.enemy->groundLine(), 400);
        EXPECT_LE(s.enemy->groundLine(), 560);
    }
    // The first ghost is released and taken again by another spawner.
    auto reused = minions.summoned[0].enemy;
    // The same object now lives a second life, so a pointer kept from the first wave still points
    // to it although it no longer belongs to that wave.
    reused->dispose();
    reused->takeFromPool();
    reused->setInit(480);
    reused->baseAttack();
    tree->cancelTimers();
    draws.push(1);
    // The new wave ends what is left of the old one at once: the clock doesn't advance between
    // this call and the checks. Ghosts two and three die, the reused one stays alive.
    tree->genGhost(1, 1);
    EXPECT_TRUE(reused->alive());
    EXPECT_FALSE(minions.summoned[1].enemy->alive());
    EXPECT_FALSE(minions.summoned[2].enemy->alive());
}

TEST_F(TreeBossTest, DeathClearsLightsUpFadesAndBurstsParticles) {
    namespace fs = std::filesystem;
    const char* source = std::getenv("OV_SOURCE_DIR");
    // The particle file and its texture must be in place before the tree is spawned, since the
    // emitter is expected as soon as it has arrived.
    fs::copy_file(std::string(source ? source : ".") + "/tools/placeholder/data/particles/bob_particle.pex",
                  globals().resourceDirectory + "/bob_particle.pex", fs::copy_options::overwrite_existing);
    writeArt("texture.png");
    auto tree = arrivedTree();
    ASSERT_TRUE(tree->emitter());
    // The tree is killed in the middle of a shot, when the band is armed, so that the death has a
    // beam and a band to clear.
    tree->shootLaser();
    runtime.app().advanceMs(1300);
    ASSERT_TRUE(tree->laserBandArmed());
    const int row = tree->runningAction();
    tree->hit(push(0, 0, 0, 100000));
    EXPECT_FALSE(tree->alive());
    EXPECT_FALSE(tree->laserObj()->isVisible());
    EXPECT_FALSE(tree->laserBandArmed());
    EXPECT_EQ(minions.killAllCalls, 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "setIfKilledBoss"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "clear"), 1);
    // Counted from the hit, the tree is fully lit and opaque at 1250 ms, partly faded at 1450 ms,
    // and gone at 1650 ms, when the particles are running.
    runtime.app().advanceMs(1250);
    EXPECT_DOUBLE_EQ(tree->image()->display_obj()->alpha(), 1);
    EXPECT_NEAR(tree->others()->trunk()->filterIntensity(), 1, 1e-9);
    runtime.app().advanceMs(200);
    EXPECT_LT(tree->image()->display_obj()->alpha(), 1);
    EXPECT_FALSE(tree->emitter()->isVisible());
    runtime.app().advanceMs(200);
    EXPECT_DOUBLE_EQ(tree->image()->display_obj()->alpha(), 0);
    EXPECT_DOUBLE_EQ(tree->others()->bgAnis()[0]->alpha(), 0);
    EXPECT_TRUE(tree->emitter()->isVisible());
    EXPECT_TRUE(tree->emitter()->isEmitting());
    // This wait is longer than the longest gap in the normal walk, 9600 ms from row 6 to row 1, so
    // a pattern timer that survived the death would show as a changed row.
    runtime.app().advanceMs(10000);
    EXPECT_EQ(tree->runningAction(), row);  // no pattern after death
    EXPECT_DOUBLE_EQ(tree->emitter()->alpha(), 0);
}

}  // namespace
}  // namespace ov::testing
