/*
 * Exercises a pool of five hit sparks: on takes a free one and places it near the owner image with
 * two random draws, and it is freed after 500 ms or at once by allOff.
 */
#include <gtest/gtest.h>

#include "battle/contract/hiteffect.h"
#include "tests/battle/effects/effects_fixture.h"

namespace ov {
namespace {

class HitSparks : public testing::EffectsTest {
protected:
    int visible() const {
        int n = 0;
        for (const auto& s : sparks.sparks()) n += s.sprite->isVisible() ? 1 : 0;
        return n;
    }
    hiteffect sparks{runtime.app(), draws};
};

TEST_F(HitSparks, SparkJittersAroundTheImageAndFreesAfter500ms) {
    sparks.initialize(layers, *ownerImage(400, 300, false));
    draws.push(1), draws.push(20);
    sparks.on();
    const auto& first = sparks.sparks()[0];
    EXPECT_TRUE(first.inUse);
    // x is 400 - 20 + 1 and y is 300 - 10 + 20. The second spark adds its offsets: 400 + 5 - 20 +
    // 40 = 425 and 300 - 5 - 10 + 1 = 286.
    EXPECT_EQ(first.sprite->x(), 381);
    EXPECT_EQ(first.sprite->y(), 310);
    EXPECT_EQ(first.sprite->sequence(), "hit");
    EXPECT_EQ(first.sprite->xScale(), 1.6);
    draws.push(40), draws.push(1);
    sparks.on(5, -5);
    EXPECT_EQ(sparks.sparks()[1].sprite->x(), 425);
    EXPECT_EQ(sparks.sparks()[1].sprite->y(), 286);
    ms(500);
    EXPECT_FALSE(first.inUse);
    EXPECT_EQ(visible(), 0);
}

TEST_F(HitSparks, TheSixthSparkWithin500msIsNotShown) {
    sparks.initialize(layers, *ownerImage(400, 300, false));
    for (int i = 0; i < 5; ++i) sparks.on();
    const auto drawsBefore = draws.draws();
    sparks.on();
    // With no spark free, on must give up before drawing, so a lost spark does not shift the
    // random sequence.
    EXPECT_EQ(draws.draws(), drawsBefore);
    EXPECT_EQ(visible(), 5);
    ms(500);
    sparks.on();
    EXPECT_EQ(visible(), 1);
}

TEST_F(HitSparks, AllOffFreesEverySpark) {
    sparks.initialize(layers, *ownerImage(400, 300, false));
    sparks.on();
    sparks.on();
    sparks.allOff();
    EXPECT_EQ(visible(), 0);
    for (const auto& s : sparks.sparks()) EXPECT_FALSE(s.inUse);
    sparks.on();
    ms(500);  // the earlier sparks' timers fire and free again; nothing breaks
    EXPECT_EQ(visible(), 0);
}

}  // namespace
}  // namespace ov
