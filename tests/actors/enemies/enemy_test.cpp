/*
 * Checks an enemy's life from its table row to its release: how it is built, walks, takes hits,
 * dies and leaves. Most tests spawn an enemy, let two frames pass so that it really walks, strike
 * it, and let two more pass before reading the new velocity. A deadly hit hands out the rewards at
 * once, while the release, and the counter with it, follows later. The recorded log shows which
 * reports were made and in what order.
 */
#include <gtest/gtest.h>

#include "actors/enemies/toffee.h"
#include "tests/actors/enemies/enemy_fixture.h"

namespace ov::testing {
namespace {

// Matches whole lines, so "getExp 0" isn't found inside "getExp 07".
bool contains(const CallLog& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

TEST_F(EnemyTest, BuildsFromItsRowAndSkin) {
    auto enemy = spawn(enemyRow(), 480, false);
    EXPECT_EQ(enemy->stats().maxHp, 100);
    EXPECT_EQ(enemy->hp(), 100);
    EXPECT_EQ(enemy->profile().name, "Toffee");  // English
    EXPECT_EQ(enemy->profile().element, 3);
    EXPECT_EQ(enemy->stats().attackElement, 3);
    // The row's 300 becomes 3 pixels a frame, and the centre lies half the height of 120 above the
    // ground line: 480 - 60 = 420.
    EXPECT_DOUBLE_EQ(enemy->moveSpeed(), 3);
    EXPECT_DOUBLE_EQ(enemy->profile().center, 480 - 60);
    // The numbered resist columns become one table of points: attackResistX2 is the x of entry 2,
    // attackResistY3 the y of entry 3.
    EXPECT_EQ(enemy->stats().actionResistTable.at(2).x, 2);
    EXPECT_EQ(enemy->stats().actionResistTable.at(3).y, 6);
    EXPECT_EQ(enemy->getAttackInfo(AttackKey::none()).minDmg, 3);
    EXPECT_EQ(enemy->image()->body().cType(), "ENEMY");
    const auto at = enemy->image()->getPosition();
    EXPECT_DOUBLE_EQ(at.x, EnemyCharacter::kArmedX);
    EXPECT_DOUBLE_EQ(at.y, 420);
    const enemyInfo info = enemy->getInfo();
    EXPECT_EQ(info.faceFileName, "face_50001");
    EXPECT_EQ(info.maxHp, 100);
}

TEST_F(EnemyTest, LayerFollowsTheGroundLine) {
    // The line itself belongs to the back: 480 still gives "enemy_back", and 500 is already in
    // front.
    const std::pair<double, const char*> cases[] = {{450, "enemy_back"}, {480, "enemy_back"}, {500, "enemy_front"}};
    for (const auto& [groundY, layer] : cases) {
        auto enemy = spawn(enemyRow(), groundY, false);
        EXPECT_EQ(layers.findObjLayer(*enemy->display_obj()), std::string(layer)) << groundY;
    }
}

TEST_F(EnemyTest, WalksAtItsSpeedTimesTheMultiple) {
    auto enemy = spawn();
    frames(2);
    EXPECT_DOUBLE_EQ(enemy->xVelocity(), -3);
    // 3 * 0.02 = 0.06, still to the left. Passing nullopt afterwards brings the full speed back.
    enemy->setSpeedMultiple(0.02);
    frames(2);
    EXPECT_DOUBLE_EQ(enemy->xVelocity(), -0.06);
    enemy->setSpeedMultiple(std::nullopt);
    frames(2);
    EXPECT_DOUBLE_EQ(enemy->xVelocity(), -3);
    const double x = enemy->image()->getPosition().x;
    frames(10);
    // Ten frames at 3 pixels each make 30 to the left.
    EXPECT_NEAR(enemy->image()->getPosition().x, x - 30, 0.01);
}

// A pushing hit while running, by state, push, skill and stun immunity.
TEST_F(EnemyTest, KnockBackTable) {
    // The hit's x push decides most rows: 4 slides the enemy back, -1 leaves it running. A
    // stun-immune enemy slides at 2 for that same -1. Skill 12 puts it into the hit state even
    // with a push of 0, and a y push of 9 launches it with its own x of -2.
    struct Case {
        const char* what;
        combatResult hit;
        bool stunImmune;
        EnemyState state;
        HitState hitState;
        double vx;
    } cases[] = {
        {"slides back", push(4, 0, 500), false, EnemyState::hit, HitState::groundHit, 4},
        {"no push keeps walking", push(-1, 0, 500), false, EnemyState::run, HitState::none, -3},
        {"stun immune slides back", push(-1, 0, 500), true, EnemyState::hit, HitState::groundHit, 2},
        {"skill 12 slides even without push", push(0, 0, 500, 1, 12), false, EnemyState::hit, HitState::groundHit, 0},
        {"launch", push(-2, 9), false, EnemyState::hit, HitState::airHit, -2},
    };
    for (const auto& c : cases) {
        auto row = enemyRow();
        row["stunImmune"] = c.stunImmune ? "TRUE" : "FALSE";
        auto enemy = spawn(row);
        frames(2);
        enemy->hit(c.hit);
        frames(2);
        EXPECT_EQ(enemy->state(), c.state) << c.what;
        EXPECT_EQ(enemy->hitState(), c.hitState) << c.what;
        EXPECT_DOUBLE_EQ(enemy->xVelocity(), c.vx) << c.what;
        // Damage applies in each row, even in the one where the enemy just walks on.
        EXPECT_EQ(enemy->hp(), 99) << c.what;
        enemy->dispose();
    }
}

TEST_F(EnemyTest, StiffnessEndsInARun) {
    auto enemy = spawn();
    frames(2);
    enemy->hit(push(4, 0, 500));
    // The stiffness of 500 is in ms: after 450 it still holds, after 550 the enemy runs again.
    ms(450);
    EXPECT_EQ(enemy->state(), EnemyState::hit);
    ms(100);
    EXPECT_EQ(enemy->state(), EnemyState::run);
    frames(2);
    EXPECT_DOUBLE_EQ(enemy->xVelocity(), -3);
}

TEST_F(EnemyTest, LaunchedEnemyBouncesOnceThenRuns) {
    auto enemy = spawn();
    frames(2);
    enemy->hit(push(0, 9));
    frames(3);
    // Negative y velocity is upwards.
    EXPECT_LT(enemy->image()->obj()->updater().yVelocity, 0);
    int landings = 0;
    double bounceVelocity = 0;
    // The 200 frames are only a cap, so an enemy that never runs again fails the state check below
    // instead of hanging the test.
    for (int i = 0; i < 200 && enemy->state() != EnemyState::run; ++i) {
        const int before = enemy->bounceCounter();
        frames(1);
        // A drop of the bounce counter marks a landing. The velocity is read one frame later, when
        // the bounce has taken effect, and must point upwards again.
        if (enemy->bounceCounter() < before) {
            ++landings;
            frames(1);
            bounceVelocity = enemy->image()->obj()->updater().yVelocity;
        }
    }
    EXPECT_EQ(landings, 1);
    EXPECT_LT(bounceVelocity, 0);
    EXPECT_EQ(enemy->state(), EnemyState::run);
}

TEST_F(EnemyTest, AirAndStandingHits) {
    auto air = spawn();
    frames(2);
    air->hit(push(0, 9));
    frames(2);
    air->hit(push(5, 0));
    frames(2);
    // In the air an ordinary hit's own push of 5 is replaced by the fixed kAirPopX; skill 12 below
    // keeps its 5.
    EXPECT_DOUBLE_EQ(air->xVelocity(), Enemy::kAirPopX);
    air->hit(push(5, 0, 0, 1, 12));
    frames(2);
    EXPECT_DOUBLE_EQ(air->xVelocity(), 5);

    auto boss = spawn();
    // A standing enemy loses HP but isn't moved into the hit state, and no stiffness timer is
    // started that would later set it running.
    boss->setState(EnemyState::stand);
    boss->hit(push(0, 0, 500));
    EXPECT_EQ(boss->state(), EnemyState::stand);
    EXPECT_FALSE(boss->namedTimers()["stiffTimer"].isActive());
    EXPECT_EQ(boss->hp(), 99);
}

TEST_F(EnemyTest, HitBeforeItsFirstRunChangesNothingYetCountsForTheCombo) {
    auto enemy = spawn(enemyRow(), 480, false);
    // The hit is reported as accepted although its 50 damage is dropped, so a caller can't take
    // true to mean that HP was lost.
    EXPECT_TRUE(enemy->hit(push(4, 0, 0, 50)));
    EXPECT_EQ(enemy->hp(), 100);
}

TEST_F(EnemyTest, DeathFadesAndReleasesTwelveHundredMsAfterTheFadeBegins) {
    auto enemy = spawn();
    enemy->setRole({.gold = 50,
                    .exp = 7,
                    .dropItems = plat::Json::parse(
                        R"([{"itemNo": "30001", "gradeAdd": 0}, {"itemNo": "10004", "gradeAdd": 0}])")});
    frames(2);
    enemy->hit(push(4, 0, 0, 1000));
    EXPECT_EQ(enemy->state(), EnemyState::dead);
    EXPECT_FALSE(enemy->alive());
    // Experience comes first, then gold, then the items in their listed order. "30001" is logged
    // as equipment and "10004" as etc. No time has passed since the hit, so all this happens
    // inside hit().
    const CallLog expected = {"getExp 7", "dropItem gold 50", R"(dropItem equipment {"gradeAdd":0,"itemNo":"30001"})",
                              R"(dropItem etc {"gradeAdd":0,"itemNo":"10004"})"};
    EXPECT_EQ(*log, expected);
    // A killing hit never moves it: it stops for its death (300 ms) and the end delay.
    frames(2);
    const double stoppedAt = enemy->image()->getPosition().x;
    ms(300);
    EXPECT_DOUBLE_EQ(enemy->image()->getPosition().x, stoppedAt);
    ms(150);  // the die sequence has ended: the fade began
    EXPECT_EQ(counter.count, 1);
    // Brackets the release: about 1533 ms after the hit the enemy still counts, and by about 1733
    // it has gone.
    ms(1050);
    EXPECT_EQ(counter.count, 1);
    ms(200);
    EXPECT_EQ(counter.count, 0);
    EXPECT_FALSE(enemy->inUse());
}

// A deadly hit during a pause takes the HP to 0 but holds back the death and its rewards. The
// resume carries them out, and a second hit in between must not pay twice.
TEST_F(EnemyTest, DeathDeferredByAPauseStillFadesAndIsReleased) {
    auto enemy = spawn();
    frames(2);
    enemy->pause();
    enemy->hit(push(0, 0, 0, 1000));
    EXPECT_EQ(enemy->state(), EnemyState::aboutToDie);
    EXPECT_EQ(enemy->hp(), 0);
    EXPECT_TRUE(log->empty());
    enemy->hit(push(0, 0, 0, 1000));  // ignored meanwhile
    enemy->resume();
    EXPECT_EQ(enemy->state(), EnemyState::dead);
    // No role was set, so the experience is 0, yet the call is still made.
    EXPECT_TRUE(contains(*log, "getExp 0"));
    ms(2000);
    EXPECT_EQ(counter.count, 0);
    EXPECT_FALSE(enemy->inUse());
}

TEST_F(EnemyTest, ToffeeDiesWhereItStandsWithoutAFade) {
    auto toffee = spawn<Toffee>(enemyRow(50001, "toffee"));
    frames(2);
    toffee->hit(push(0, 9, 0, 1000));
    EXPECT_EQ(toffee->state(), EnemyState::dead);
    // Released within 450 ms, a point at which the ordinary enemy above is still counted, since
    // there is no fade to wait for.
    ms(300 + 150);
    EXPECT_EQ(counter.count, 0);
    EXPECT_FALSE(toffee->image()->getObj()->isVisible());
}

TEST_F(EnemyTest, ReleaseCountsMissedAndClears) {
    auto row = enemyRow();
    row["toKill"] = "TRUE";
    auto missed = spawn(row);
    missed->dispose();
    missed->dispose();  // a second release changes nothing
    // A second release that counted again would have left -1 here. The log likewise holds a single
    // line.
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(*log, CallLog{"enemyMissed"});

    log->clear();
    auto boss = spawn(row);
    boss->setRole({.killToClear = true});
    boss->setBoss(true);
    // At 3 pixels a frame, 900 frames cover 2700 pixels; the cap keeps the loop from running on if
    // the boss doesn't get there.
    for (int i = 0; i < 900 && boss->image()->getPosition().x > -300; ++i) frames(1);
    frames(2);
    EXPECT_TRUE(boss->inUse()) << "a boss walks in again";
    EXPECT_GT(boss->image()->getPosition().x, 1000);
    boss->setBoss(false);
    boss->dispose();
    // An enemy with killToClear reports "clear" on release even though it wasn't killed. As its
    // row also has toKill set, "enemyMissed" comes first.
    EXPECT_EQ(*log, (CallLog{"enemyMissed", "clear"}));

    log->clear();
    auto killed = spawn();
    killed->setRole({.killToClear = true});
    killed->hit(push(0, 0, 0, 1000));
    ms(3000);
    // The gold call is made even for 0 gold. The boss kill is reported before "clear", which comes
    // with the release, so the 3000 ms have to cover the whole fade.
    EXPECT_EQ(*log, (CallLog{"getExp 0", "dropItem gold 0", "setIfKilledBoss", "clear"}));
}

}  // namespace
}  // namespace ov::testing
