// The hero info's stat rows: which bonus shows, its sign and colour, the
// damage range, the level and experience lines, the unlock conditions.

#include <gtest/gtest.h>

#include "screens/hideout/azitstats.h"

namespace ov::test {
namespace {

using plat::Json;

// The second object holds the bonuses from equipment. A stat it does not name counts as 0, like
// the magical piercing in row 11.
TEST(AzitStatRows, BonusRowsHideZeroSignPositivesAndColourBySign) {
    const Json base = {{"minDmg", 10.7},    {"maxDmg", 15.2},        {"physicalDefense", 7},  {"hp", 125},
                       {"mp", 55.9},        {"criticalRate", 5},     {"criticalDamage", 150}, {"magicalDefense", 3},
                       {"autoGuard", 2},    {"physicalPiercing", 1}, {"magicalPiercing", 0},  {"physicalResist", 4},
                       {"magicalResist", 6}};
    const Json add = {{"mp", 12.6}, {"hp", -20}, {"physicalDefense", 3.5}, {"criticalRate", 0}, {"autoGuard", 1.5}};
    const auto rows = azitStatRows(base, add);

    struct Case {
        int row;
        const char* base;
        const char* bonus;
        bool shown;
        Rgb colour;
    };
    // The ends of the damage range are floored before they are averaged: 10.7 and 15.2 give 10 and
    // 15, and 12.5 becomes 12. Plain rows floor the bonus too, 12.6 to +12, while a percent row
    // keeps its fraction, +1.5%. A bonus of zero is hidden in the neutral colour, except for the
    // range in row 5.
    const Case cases[] = {
        {1, "12", "0", false, kStatColour},  // floor((10 + 15) / 2)
        {2, "7", "+3", true, kBonusUpColour},  // the bonus is floored
        {3, "125", "-20", true, kBonusDownColour},  // negative: red, no "+"
        {4, "55", "+12", true, kBonusUpColour},
        {5, "10~15", "0~0", true, kBonusUpColour},  // the range always shows, in blue
        {6, "5%", "0%", false, kStatColour},
        {9, "2%", "+1.5%", true, kBonusUpColour},
        {11, "0%", "0%", false, kStatColour},
    };
    for (const Case& c : cases) {
        // Rows are numbered from 1 as in the window, the array from 0.
        const AzitStatRow& row = rows[static_cast<std::size_t>(c.row - 1)];
        EXPECT_EQ(row.base, c.base) << "row " << c.row;
        EXPECT_EQ(row.bonus, c.bonus) << "row " << c.row;
        EXPECT_EQ(row.bonusShown, c.shown) << "row " << c.row;
        EXPECT_EQ(row.bonusColour, c.colour) << "row " << c.row;
    }
}

TEST(AzitStatRows, TheDamageRangeSignsEachEnd) {
    // The fraction is cut from each end first, 3.9 to 3, and each end then gets its own sign.
    const auto rows = azitStatRows(Json::object(), Json{{"minDmg", 3.9}, {"maxDmg", -2}});
    EXPECT_EQ(rows[kDamageRangeRow - 1].bonus, "+3~-2");
    EXPECT_EQ(rows[0].bonus, "0") << "floor((3 - 2) / 2) is 0: hidden";
    EXPECT_FALSE(rows[0].bonusShown);
}

TEST(AzitStatLines, LevelAndExperienceCarryThousandsCommas) {
    // Commas appear from a thousand up, so level 45 stays plain while 1210 becomes 1,210.
    const Json stats = {{"level", 45}, {"acc_level", 1210}, {"exp", 123456}, {"needExp", 2000000}};
    EXPECT_EQ(azitLevelLine(stats), "Lv.45 / Lv.1,210");
    EXPECT_EQ(azitExpLine(stats), "123,456/2,000,000");
}

TEST(AzitUnlockCondition, OnlyTheTwoLaterHeroesHaveOne) {
    // The second argument picks the language, true for English and false for Korean. An empty text
    // means the hero has no condition.
    EXPECT_EQ(azitUnlockCondition(20003, true), "Clear 3-10 (Prologue)");
    EXPECT_EQ(azitUnlockCondition(20004, false), "악몽 1-10 클리어");
    EXPECT_EQ(azitUnlockCondition(20001, true), "");
    EXPECT_EQ(azitUnlockCondition(20002, false), "");
}

}  // namespace
}  // namespace ov::test
