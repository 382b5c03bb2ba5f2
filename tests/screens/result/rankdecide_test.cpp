// The client rank table: the worked cases, the first and last rows of each
// input table, and values that lie in no row.

#include <gtest/gtest.h>

#include "screens/result/rankdecide.h"

namespace ov::test {
namespace {

// The points are the sum of three parts, one for each input. A combo of 0 gives 40, 100 percent
// killed gives 100 and no hits give 100, which makes the 240 of the first case. Pairs such as 30
// and 31 or 300 and 301 lie on both sides of a row's edge.
TEST(RankDecideTest, PointsBecomeARankAndItsBonus) {
    struct Case {
        RankInputs inputs;
        double points;
        const char* rank;
        double bonus;
    } cases[] = {
        {{0, 100, 0}, 240, "S", 0.1},      {{401, 100, 0}, 300, "ORV", 0.3}, {{30, 30, 31}, 60, "D", 0},
        {{31, 31, 30}, 100, "D", 0},       {{300, 99, 1}, 240, "S", 0.1},    {{301, 91, 2}, 240, "S", 0.1},
        {{101, 81, 5}, 210, "B", 0},       {{51, 71, 6}, 170, "D", 0},       {{201, 90, 1}, 230, "A", 0.05},
        {{5000, 100, 1}, 280, "SSS", 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.inputs.maxCombo << "/" << c.inputs.enemyKilledPercent << "/" << c.inputs.hitCount);
        EXPECT_EQ(rankdecide::totalPoints(c.inputs), c.points);
        EXPECT_EQ(rankdecide::getRank(c.inputs), c.rank);
        EXPECT_EQ(rankdecide::getBonusExpPercent(c.inputs), c.bonus);
    }
}

TEST(RankDecideTest, AValueBetweenRowsOrBelowZeroCountsNothing) {
    // 30.5 falls between the rows that end at 30 and start at 31, so the combo adds nothing and
    // 200 is left.
    EXPECT_EQ(rankdecide::totalPoints({30.5, 100, 0}), 200);
    EXPECT_EQ(rankdecide::totalPoints({0, -1, 0}), 140);
    EXPECT_EQ(rankdecide::totalPoints({0, 100, 0.5}), 140);
    // Even with no points at all there is a rank, the lowest one.
    EXPECT_EQ(rankdecide::getRank({-1, -1, -1}), "D");
}

}  // namespace
}  // namespace ov::test
