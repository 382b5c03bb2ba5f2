/*
 * Checks the count of live enemies and the one callback it can hold: it runs at once if nothing is
 * live, otherwise when the count falls to zero, and is then forgotten.
 */
#include <gtest/gtest.h>

#include "battle/stage/enemycounter.h"

namespace ov {
namespace {

TEST(EnemyCounter, RunsTheCallbackAtOnceWhenNothingIsLive) {
    enemyCounter counter;
    counter.initialize();
    int runs = 0;
    counter.setZeroCountFunc([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(counter.getIfZeroCountFuncSet());
}

TEST(EnemyCounter, HoldsOneCallbackUntilTheLastEnemyGoes) {
    enemyCounter counter;
    counter.initialize();
    counter.addEnemyCount();
    counter.addEnemyCount();
    std::vector<int> runs;
    counter.setZeroCountFunc([&] { runs.push_back(1); });
    counter.setZeroCountFunc([&] { runs.push_back(2); });  // replaces the first
    EXPECT_TRUE(counter.getIfZeroCountFuncSet());
    counter.subtractEnemyCount();
    EXPECT_TRUE(runs.empty());
    counter.subtractEnemyCount();
    EXPECT_EQ(runs, std::vector<int>{2});
    EXPECT_FALSE(counter.getIfZeroCountFuncSet());
    counter.addEnemyCount();
    // The count falls to zero a second time with nothing held, so the first callback must not run
    // again.
    counter.subtractEnemyCount();
    EXPECT_EQ(runs.size(), 1u) << "a callback runs once";
}

TEST(EnemyCounter, ACallbackThatSpawnsAgainMayHoldTheNextOne) {
    enemyCounter counter;
    counter.initialize();
    counter.addEnemyCount();
    int second = 0;
    counter.setZeroCountFunc([&] {
        // The enemy is added before the next callback is set; at a count of zero that callback
        // would run at once. The counter also has to let go of the running callback before calling
        // it, or it would wipe out the new one.
        counter.addEnemyCount();
        counter.setZeroCountFunc([&] { ++second; });
    });
    counter.subtractEnemyCount();
    EXPECT_TRUE(counter.getIfZeroCountFuncSet());
    counter.subtractEnemyCount();
    EXPECT_EQ(second, 1);
}

TEST(EnemyCounter, InitializeForgetsAHeldCallback) {
    enemyCounter counter;
    counter.addEnemyCount();
    bool ran = false;
    counter.setZeroCountFunc([&] { ran = true; });
    counter.initialize();
    counter.addEnemyCount();
    counter.subtractEnemyCount();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace ov
