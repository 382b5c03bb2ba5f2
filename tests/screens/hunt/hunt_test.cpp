// The hunt results window, which no screen opens: merged items and rows.

#include <gtest/gtest.h>

#include "screens/hunt/hunt.h"
#include "tests/screens/stages/stages_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// Items merge only when both number and grade agree. Read from the end, the list gives 30001 at
// grade 3, then 30002, then the two equal 30001 at grade 2 as one entry with count 2.
TEST(HuntResultMergeTest, MergesFromTheLastItemAndCountsEquals) {
    const Json items = Json::parse(R"([{"no": 30001, "grade": 2}, {"no": 30001, "grade": 2}, {"no": 30002, "grade": 2},
        {"no": 30001, "grade": 3}])");
    const std::vector<MergedItem> merged = mergeRunItems(items);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].no, 30001);
    EXPECT_EQ(merged[0].grade, 3);
    EXPECT_EQ(merged[1].no, 30002);
    EXPECT_EQ(merged[2].no, 30001);
    EXPECT_EQ(merged[2].count, 2);
    // A null list counts as a run without items.
    EXPECT_TRUE(mergeRunItems(nullptr).empty());
}

using HuntTest = StagesTest;

TEST_F(HuntTest, TenRunsGiveTenRowsInOneList) {
    Hunt hunt(*context, *net, rt.input());
    hunt.initialize();
    EXPECT_FALSE(hunt.display_obj()->isVisible());
    Json runs = Json::array();
    for (int i = 0; i < 10; ++i) {
        Json items = Json::array();
        // Seven different numbers, so nothing merges and there are more entries than item slots.
        for (int k = 0; k < 7; ++k) items.push_back({{"no", 31001 + k}, {"grade", 1}});
        runs.push_back({{"accountExp", 1200 + i}, {"charExp", 30}, {"gold", 1234567}, {"items", items}});
    }
    hunt.showResult(runs);
    EXPECT_TRUE(hunt.display_obj()->isVisible());
    ASSERT_EQ(hunt.rows().size(), 10u);
    HuntResult& last = *hunt.rows()[9];
    // Rows stand 330 apart in one column, so each new row differs from the one before only in y.
    EXPECT_EQ(last.display_obj()->y() - hunt.rows()[8]->display_obj()->y(), 330);
    EXPECT_EQ(last.display_obj()->x(), 100);
    EXPECT_EQ(last.runLabel().text(), "10회");
    // The last run has index 9: its label counts from 1 and says 10, and its account experience is
    // 1200 + 9.
    EXPECT_EQ(last.value(0).text(), "1,209");
    EXPECT_EQ(last.value(2).text(), "1,234,567");
    // Seven merged entries: the first five show, the last item first.
    for (int i = 0; i < HuntResult::kItemSlots; ++i) EXPECT_TRUE(last.itemSlot(i).display_obj()->isVisible());
    EXPECT_EQ(last.itemSlot(1).grade()->xScale(), 1.1);
    // A second result replaces the rows of the first instead of adding to them.
    hunt.showResult(Json::array({runs[0]}));
    EXPECT_EQ(hunt.rows().size(), 1u);
    hunt.removeAll();
}

}  // namespace
}  // namespace ov::test
