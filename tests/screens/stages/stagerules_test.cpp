// The rules a stage list applies to rows and records, case by case.

#include <gtest/gtest.h>

#include "screens/stages/stagerules.h"

namespace ov {
namespace {

using plat::Json;

TEST(StageRulesTest, AStageOpensWhenTheStageBeforeItHasAnyClearGrade) {
    // Both numbers matter in different ways: the records are searched for unlockStageID 1, never
    // for the stage's own ID 2.
    const Json stage = {{"stageID", 2}, {"unlockStageID", 1}};
    struct Case {
        Json records;
        bool open;
    } cases[] = {
        {Json::array({{{"stageId", 1}, {"clear_rank", 0}}}), false},
        {Json::array({{{"stageId", 1}, {"clear_rank", 1}}}), true},
        {Json::array({{{"stageId", "1"}, {"clear_rank", 8}}}), true},
        {Json::array({{{"stageId", 3}, {"clear_rank", 8}}}), false},
        {Json::array(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isStageOpen(stage, c.records), c.open) << c.records.dump();
    // With -1 there is no stage to wait for, so the stage is open even when there are no records.
    EXPECT_TRUE(isStageOpen({{"unlockStageID", -1}}, Json::array()));
}

TEST(StageRulesTest, GradeIconsByClearRank) {
    // Ranks 1 to 8 have an icon. The values just outside, 0 for a stage not cleared and 9 beyond
    // the top, give an empty frame name rather than the nearest icon.
    EXPECT_EQ(stageGradeFrame(1), "icon_d_grade");
    EXPECT_EQ(stageGradeFrame(7), "icon_sss_grade");
    EXPECT_EQ(stageGradeFrame(8), "icon_orv_grade");
    EXPECT_EQ(stageGradeFrame(0), "");
    EXPECT_EQ(stageGradeFrame(9), "");
}

TEST(StageRulesTest, ListsFilterByTypeHeroAndWeekday) {
    struct Case {
        Json row;
        int weekDay;
        bool listed;
    } cases[] = {
        {{{"type", 1}, {"char", 20000}, {"week", 0}}, 0, true},
        {{{"type", 4}, {"char", 20000}, {"week", 0}}, 0, false},
        {{{"type", 1}, {"char", 20001}, {"week", 0}}, 0, true},
        {{{"type", 1}, {"char", 20002}, {"week", 0}}, 0, false},
        {{{"type", 1}, {"char", 20000}, {"week", 3}}, 0, false},
        {{{"type", 1}, {"char", 20000}, {"week", 3}}, 3, true},
        {{{"type", 1}, {"char", 20000}, {"week", 3}}, 4, false},
    };
    // The list asks for type 1 and hero 20001. A row with char 20000 passes for that hero as well
    // as one with 20001, while 20002 does not. A row bound to day 3 passes on day 3 alone, and is
    // also left out when the list's weekday is 0.
    for (const Case& c : cases) EXPECT_EQ(listsStage(c.row, 1, 20001, c.weekDay), c.listed) << c.row.dump();
}

TEST(StageRulesTest, TheAdventFilterReadsTheAdventNumberAsANumber) {
    // The text "2" counts as 2, while "-" and null are no numbers and must simply fail to match.
    const Json adventNos[] = {2, "2", "-", 1, nullptr};
    const bool listed[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        // The row is bound to a weekday, yet no day is passed to the filter and the row can still
        // be listed: the week field plays no part here.
        const Json row = {{"type", 5}, {"char", 20000}, {"adventNo", adventNos[i]}, {"week", 4}};
        EXPECT_EQ(listsAdventStage(row, 20001, 2), listed[i]) << adventNos[i].dump();
    }
    EXPECT_FALSE(listsAdventStage({{"type", 5}, {"char", 20002}, {"adventNo", 2}}, 20001, 2));
}

TEST(StageRulesTest, DropListTakesEveryRunOfDigitsAndSkipsZeros) {
    const Json row = {{"dropItem1", "31001, 32001"}, {"dropItem2", 0}, {"dropItem3", "0"}, {"dropItem5", 33001},
                      {"FixedCountItem", "10004;0"}, {"other", 39999}};
    // Items come out in field order, dropItem1 to dropItem5 and then FixedCountItem, whether a
    // field holds a number or text. The separator does not matter, the absent dropItem4 is
    // skipped, and fields of other names are not read.
    EXPECT_EQ(dropItemNumbers(row), (std::vector<long long>{31001, 32001, 33001, 10004}));
    EXPECT_TRUE(dropItemNumbers(Json::object()).empty());
    // A run far too long for an item number names none.
    EXPECT_EQ(dropItemNumbers({{"dropItem1", "123456789012345678901234,31001"}}), (std::vector<long long>{31001}));
}

TEST(StageRulesTest, RatingJudgesAttackAndDefenceAlone) {
    // Minimum and maximum damage are equal, so the hero's attack is exactly the given number
    // however the two are combined.
    auto hero = [](double attack, double defence) {
        return Json{{"normalAttackMinDmg", attack}, {"normalAttackMaxDmg", attack}, {"physicalDefense", defence}};
    };
    const std::array<int, 3> red{255, 0, 0}, white{255, 255, 255}, green{0, 251, 169};
    struct Case {
        Json att, def;
        Json finalData;
        std::array<int, 3> attColor, defColor;
        Verdict verdict;
    } cases[] = {
        {100, 50, hero(120, 60), green, green, Verdict::Easy},  // exactly 1.2 times: 2 points each
        {100, 50, hero(100, 50), white, white, Verdict::Normal},  // exactly equal: 1 point each
        {100, 50, hero(120, 49), green, red, Verdict::Normal},
        {100, 50, hero(100, 49), white, red, Verdict::Hard},
        {100, 50, hero(99, 49), red, red, Verdict::Hard},
        {"-", 50, hero(500, 500), white, white, Verdict::Unknown},
    };
    for (const Case& c : cases) {
        const Json row = {{"recommendAtt", c.att}, {"recommendDef", c.def}};
        const StageRating r = rateStage(row, c.finalData);
        EXPECT_EQ(r.attack.color, c.attColor) << row.dump();
        EXPECT_EQ(r.defence.color, c.defColor) << row.dump();
        EXPECT_EQ(r.verdict, c.verdict) << row.dump();
        // The text repeats the recommended value as the row holds it, including "-".
        EXPECT_EQ(r.attack.text, plat::toText(c.att));
    }
}

TEST(StageRulesTest, EntriesLeftNeverGoBelowZero) {
    // Without a run count nothing has been used, so the whole limit is left. With 5 runs against a
    // limit of 3 the difference would be -2 and is held at 0.
    EXPECT_EQ(entriesLeft(3, std::nullopt), 3);
    EXPECT_EQ(entriesLeft(3, 1), 2);
    EXPECT_EQ(entriesLeft(3, 5), 0);
}

}  // namespace
}  // namespace ov
