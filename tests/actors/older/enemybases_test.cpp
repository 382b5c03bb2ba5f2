/*
 * Checks the two older enemy bases. The one without an updater moves by tweens and stands up again
 * by a timer, so its tests compare positions and hp after set waits; the one with an updater is
 * only checked for the older base it was given.
 */
#include <gtest/gtest.h>

#include "actors/older/enemywithoutupdater.h"
#include "actors/older/enemywithupdater.h"
#include "tests/actors/older/older_base_fake.h"

namespace ov::testing {
namespace {

class OlderEnemyBaseTest : public EnemyTest {
protected:
    std::shared_ptr<EnemyWithoutUpdater> makeWithout() {
        auto enemy = std::make_shared<EnemyWithoutUpdater>(services, enemyServices, older);
        enemy->initialize(enemyRow());
        for (const char* pose : {"run", "std", "attack"}) {
            // All three poses play the run sequence; only the attack does not loop, so it alone
            // comes to an end.
            ImageSequenceOptions sequence;
            sequence.name = "run";
            sequence.loop = std::string(pose) != "attack";
            enemy->setAnimation(pose, sequence);
        }
        enemies.push_back(enemy);
        return enemy;
    }
    FakeOlderBase older{layers, skins};
};

TEST_F(OlderEnemyBaseTest, WithoutUpdaterBuildsThroughTheOlderBaseAndWalksInByTween) {
    auto enemy = makeWithout();
    ASSERT_EQ(older.constructed.size(), 1u);
    EXPECT_EQ(enemy->showPosition(), 400);
    EXPECT_EQ(enemy->showTime(), 2000);
    EXPECT_EQ(enemy->hitTime(), 500);
    enemy->setGroundLevel(450);
    enemy->reset();
    EXPECT_EQ(older.resets, 1);
    EXPECT_DOUBLE_EQ(enemy->image()->getPosition().y, 450 - enemy->profile().height / 2);
    const double startX = enemy->image()->getPosition().x;
    enemy->show();
    ms(1000);
    // Half of the 2000 ms show time brings half of the 400 points, so the walk in is even.
    EXPECT_NEAR(enemy->image()->getPosition().x, startX - 200, 1);
    ms(1100);
    EXPECT_NEAR(enemy->image()->getPosition().x, startX - 400, 1e-6);
    enemy->moveTo(500, 300);
    ms(320);
    EXPECT_NEAR(enemy->image()->getPosition().x, 500, 1e-6);
}

TEST_F(OlderEnemyBaseTest, AHitStandsTheEnemyAgainOnlyWhileItLives) {
    auto enemy = makeWithout();
    enemy->reset();
    EXPECT_TRUE(enemy->hit(push(0, 0, 0, 10)));
    EXPECT_TRUE(enemy->namedTimers().at("hitTimer").isActive());
    // The timer from the first hit is still running here. The second hit counts although the enemy
    // no longer lives: 100 - 10 - 10 = 80.
    enemy->setAlive(false);
    EXPECT_TRUE(enemy->hit(push(0, 0, 0, 10)));
    // Outlasts the hit time of 500 ms, so the timer ends while the enemy is not alive.
    ms(600);
    EXPECT_EQ(enemy->hp(), 80);
}

TEST_F(OlderEnemyBaseTest, WithUpdaterIsTheLiveBaseOnTheOlderOne) {
    EnemyWithUpdater enemy(services, enemyServices, older);
    EXPECT_EQ(&enemy.olderBase(), &older);
}

}  // namespace
}  // namespace ov::testing
