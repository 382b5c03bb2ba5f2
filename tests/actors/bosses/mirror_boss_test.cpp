// The mirror boss: the mirror's approach and the dark berserker's emergence,
// its cycle of wait, dash, eight swings and dash back, the touch that restarts
// the combo, and its death.

#include <gtest/gtest.h>

#include "actors/bosses/enemyberserker.h"
#include "tests/actors/bosses/boss_fixture.h"

namespace ov::testing {
namespace {

constexpr int kMirror = 50906;
constexpr double kFrameMs = 1000.0 / 60;

// A background speed the test can change at will. The mirror's approach reads it through the
// position updater, so setting speed to 0 stands for a stage that does not scroll.
class Scrolling : public BackgroundSpeed {
public:
    double getSpeed() const override { return speed; }
    double speed = 8;
};

class MirrorBossTest : public BossTest {
protected:
    // The member initializers run before this body, so background already points to its object
    // here although it is declared further down. The updater needs it before a boss is spawned.
    MirrorBossTest() { context.positionUpdater().initialize(background); }

    // Name of the running spine sequence, or an empty string when none is set, so a comparison
    // fails plainly instead of reading an empty value.
    std::string animation(EnemyBerserker& b) const {
        const auto& sequence = b.image()->spine()->sequenceOptions();
        return sequence ? sequence->name : "";
    }

    // The berserker out of its mirror, standing at x 850.
    std::shared_ptr<EnemyBerserker> emerged() {
        // The loop below waits for two things: the boss can be hit, and its wait timer runs.
        // Callers can thus measure the 5000 ms wait from the moment they get the boss. The limit
        // of 10000 ms turns a boss that never emerges into a failed check instead of an endless
        // loop.
        auto boss = spawnBoss<EnemyBerserker>(kMirror);
        while (!(boss->alive() && boss->namedTimers()["waitTimer"]) && now() < 10000) frames(1);
        EXPECT_TRUE(boss->alive());
        return boss;
    }

    std::shared_ptr<Scrolling> background = std::make_shared<Scrolling>();
};

TEST_F(MirrorBossTest, TheMirrorComesInStopsTheScrollAndTheBerserkerEmerges) {
    auto boss = spawnBoss<EnemyBerserker>(kMirror);
    EXPECT_FALSE(boss->alive());  // hidden: no hits, no touches, no panel
    EXPECT_TRUE(boss->mirror()->display_obj()->isVisible());
    EXPECT_DOUBLE_EQ(boss->mirror()->face()->getPosition().x, Mirror::kEnterX);
    const double hp = boss->hp();
    boss->hit(push(0, 0, 0, 50));
    EXPECT_EQ(boss->hp(), hp);
    // A value of -1 means "not seen yet", so each event is recorded on the first frame it shows.
    // The three must come in order: scroll stopped, mirror hidden, berserker alive.
    double stoppedAt = -1, emergedAt = -1, aliveAt = -1, faceX = 0;
    while (now() < 5000 && aliveAt < 0) {
        frames(1);
        if (stoppedAt < 0 && std::count(log->begin(), log->end(), "standMode") == 1) {
            stoppedAt = now();
            faceX = boss->mirror()->face()->getPosition().x;
        }
        if (emergedAt < 0 && !boss->mirror()->display_obj()->isVisible()) {
            emergedAt = now();
            // Compares with the face position saved when the scroll stopped, so the mirror may not
            // drift during its face animation.
            EXPECT_NEAR(boss->image()->getPosition().x, faceX - EnemyBerserker::kEmergeOffset, 0.01);
            EXPECT_FALSE(boss->alive());
        }
        if (boss->alive()) aliveAt = now();
    }
    ASSERT_GT(stoppedAt, 0);
    EXPECT_NEAR(faceX, Mirror::kFaceX, 9);
    EXPECT_NEAR(boss->mirror()->face()->getPosition().y, Mirror::kSettleY, 1);  // settled onto its line
    EXPECT_NEAR(emergedAt - stoppedAt, 1200, 150);  // the face animation
    EXPECT_NEAR(aliveAt - emergedAt, 500, 2 * kFrameMs);
    // The boss can already be hit while it is still on its way home. It must have reached the
    // exact home position when this time is over.
    runtime.app().advanceMs(520);
    EXPECT_DOUBLE_EQ(boss->image()->getPosition().x, EnemyBerserker::kHomeX);
    EXPECT_NEAR(boss->shadow().sprite()->x(), EnemyBerserker::kHomeX + boss->shadow().adj().x, 0.01);
    EXPECT_EQ(animation(*boss), "std");
}

TEST_F(MirrorBossTest, AStillBackgroundStillBringsTheMirrorIn) {
    // An approach that moved only with the background would never end at speed 0, and the stage
    // would wait for its boss for good.
    background->speed = 0;
    auto boss = spawnBoss<EnemyBerserker>(kMirror);
    runtime.app().advanceMs(4000);
    EXPECT_TRUE(boss->alive());
}

TEST_F(MirrorBossTest, ACycleWaitsDashesSwingsEightTimesAndDashesBack) {
    auto boss = emerged();
    const double start = now();
    std::vector<std::string> swings;
    double dashedAt = -1, swingAt = -1, backAt = -1;
    int last = 0;
    while (now() - start < 12000 && backAt < 0) {
        frames(1);
        if (dashedAt < 0 && boss->image()->getPosition().x < EnemyBerserker::kHomeX) dashedAt = now() - start;
        // Swing numbers run from 1 to kSwings and 0 means no combo, so each change to a number
        // above 0 is one new swing.
        if (boss->swing() != last && boss->swing() != 0) {
            if (swingAt < 0) swingAt = now() - start;
            swings.push_back(animation(*boss));
        }
        // The fall from the last swing to 0 marks the start of the dash back. The loop ends on
        // that same frame, so the boss is still at kStrikeX when its position is checked.
        if (last == EnemyBerserker::kSwings && boss->swing() == 0) backAt = now() - start;
        last = boss->swing();
    }
    EXPECT_NEAR(dashedAt, 5000, 2 * kFrameMs);
    EXPECT_NEAR(swingAt, 5500, 3 * kFrameMs);
    // Eight swings go twice through four animations: swing 5 plays atk1 again and swing 8 plays
    // atk4.
    EXPECT_EQ(swings, (std::vector<std::string>{"atk1", "atk2", "atk3", "atk4", "atk1", "atk2", "atk3", "atk4"}));
    EXPECT_NEAR(boss->image()->getPosition().x, EnemyBerserker::kStrikeX, 0.01);
    EXPECT_EQ(animation(*boss), "lumo");
    runtime.app().advanceMs(520);
    EXPECT_DOUBLE_EQ(boss->image()->getPosition().x, EnemyBerserker::kHomeX);
    EXPECT_EQ(animation(*boss), "std");
    // Each swing showed one blow of the pool, as an enemy attack facing left.
    for (const auto& effect : boss->attackEffectPool()->sprites()) {
        if (effect->tag != 0) {
            EXPECT_EQ(effect->sprite->props()["cType"], "ENEMYATTACK");
        }
    }
    EXPECT_TRUE(boss->attackEffectPool()->alive());
}

TEST_F(MirrorBossTest, ATouchRestartsTheComboAndLeavesOneWait) {
    auto boss = emerged();
    runtime.app().advanceMs(2000);  // waiting
    const auto body = boss->image()->display_obj();
    // Asking for the touch damage is not a plain read: the same call cancels the wait and begins
    // the combo, so swing is already 1 on the next line.
    const attackInfo touch = boss->getAttackInfo(AttackKey::touching(*body));
    EXPECT_EQ(touch.minDmg, boss->stats().normalAttackMinDmg);
    EXPECT_EQ(boss->swing(), 1);
    EXPECT_EQ(animation(*boss), "atk1");
    // The pending wait gave way: no dash at the 5000 ms mark of the old wait.
    while (boss->swing() != 0) frames(1);
    // The dash back ends within these 520 ms, so the new wait began shortly before waitStart is
    // read. That is why the check below allows three frames.
    runtime.app().advanceMs(520);
    const double waitStart = now();
    ASSERT_DOUBLE_EQ(boss->image()->getPosition().x, EnemyBerserker::kHomeX);
    double dashedAt = -1;
    while (now() - waitStart < 6000 && dashedAt < 0) {
        frames(1);
        if (boss->image()->getPosition().x < EnemyBerserker::kHomeX) dashedAt = now() - waitStart;
    }
    // If the touch had left the old wait running beside the new one, a dash would show up well
    // before 5000.
    EXPECT_NEAR(dashedAt, 5000, 3 * kFrameMs);
    // A touch in the combo starts it anew from atk1 where the berserker stands.
    while (boss->swing() < 3) frames(1);
    // Touched at swing 3, the combo goes back to 1 and not on to 4.
    boss->getAttackInfo(AttackKey::touching(*body));
    EXPECT_EQ(boss->swing(), 1);
    EXPECT_EQ(animation(*boss), "atk1");
}

TEST_F(MirrorBossTest, DeathPlaysTwoAnimationsFadesAndLeavesThePool) {
    auto boss = emerged();
    boss->moveFront();
    // The dash takes 500 ms, so after 200 the boss is between its two marks and a dash that ran on
    // after death would show in x.
    runtime.app().advanceMs(200);
    const double x = boss->image()->getPosition().x;
    boss->hit(push(0, 0, 0, 100000));
    EXPECT_FALSE(boss->alive());
    EXPECT_EQ(std::count(log->begin(), log->end(), "clear"), 1);
    EXPECT_EQ(animation(*boss), "die");
    frames(10);
    EXPECT_DOUBLE_EQ(boss->image()->getPosition().x, x);  // the dash stopped where it was
    // With the ten frames before, about 1167 ms have passed since the blow, and the first death
    // animation has given way to the second.
    runtime.app().advanceMs(1000);
    EXPECT_EQ(animation(*boss), "die2");
    EXPECT_TRUE(boss->shadow().sprite()->isVisible());
    runtime.app().advanceMs(1100);  // die2 ends: the fade
    EXPECT_FALSE(boss->shadow().sprite()->isVisible());
    EXPECT_LT(boss->image()->display_obj()->alpha(), 1);
    // The boss still counts as live while it fades; the count falls only when it goes back to the
    // pool.
    EXPECT_EQ(counter.count, 1);
    runtime.app().advanceMs(1100);
    EXPECT_FALSE(boss->inUse());
    EXPECT_EQ(counter.count, 0);  // it left the live count
    // The clear was logged at the blow, and the later release must not log it a second time.
    EXPECT_EQ(std::count(log->begin(), log->end(), "clear"), 1);
}

}  // namespace
}  // namespace ov::testing
