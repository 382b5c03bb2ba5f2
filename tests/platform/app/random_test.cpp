/*
 * Checks that seeded draws repeat and include both bounds, and that scripted draws replay a queue.
 */
#include <gtest/gtest.h>

#include "platform/app/random.h"

namespace plat {
namespace {

TEST(SeededRandom, SameSeedSameSequenceAndInclusiveBounds) {
    SeededRandom a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.range(1, 4);
        EXPECT_EQ(v, b.range(1, 4));
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 4);
        sawLow |= v == 1;
        sawHigh |= v == 4;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.range(7, 7), 7);
    // Bounds given in the wrong order still yield a value between them.
    int swapped = a.range(10, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 10);
}

TEST(ScriptedRandom, ReplaysValuesClampedThenTheLowEnd) {
    ScriptedRandom r;
    r.push(5000);
    r.push(99);
    EXPECT_EQ(r.range(1, 10000), 5000);
    // The scripted 99 is clamped to 20; the next draw finds the queue empty, returns the low bound
    // and still counts.
    EXPECT_EQ(r.range(1, 20), 20);
    EXPECT_EQ(r.range(3, 5), 3);
    EXPECT_EQ(r.draws(), 3u);
}

}  // namespace
}  // namespace plat
