// The description panel: number line, drops, the entry-limit and reward
// lines and the locked look.

#include <gtest/gtest.h>

#include <memory>

#include "screens/stages/dungeon.h"
#include "screens/stages/mapselect.h"
#include "tests/screens/stages/stages_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

class StageDesTest : public StagesTest {
protected:
    // Takes the list down before the base fixture goes, including after a failed assertion that
    // ends the test.
    ~StageDesTest() override {
        if (list) list->removeAll();
    }
    // The list reads the stage table when it is built: after the test's patches.
    MapSelectBase& build() {
        // An existing list is kept, which lets a test put another kind of list in place first and
        // still use describe.
        if (!list) {
            list = std::make_shared<MapSelect>(listContext());
            list->initialize();
        }
        return *list;
    }
    // Selects the stage, draws and hands out the panel's own parts. The reference follows the live
    // panel, so a later refresh changes what it shows, and it must not be used once the list is
    // gone.
    const StageDes::Parts& describe(const Json& stageId) {
        build();
        list->show(stageId);
        list->refresh();
        return list->des().parts();
    }
    int shownDrops() const {
        int n = 0;
        for (const auto& drop : list->des().parts().drops) n += drop->display_obj()->isVisible() ? 1 : 0;
        return n;
    }
    std::shared_ptr<MapSelectBase> list;
};

TEST_F(StageDesTest, DescribesTheSelectedStage) {
    setStages({{{"stageID", 102},
                {"dropItem1", "31001,31002"},
                {"dropItem2", "0"},
                {"FixedCountItem", 10004},
                {"useFate", 3},
                {"recommendAtt", "-"}}});
    // 102 waits for 101; without this clear the panel would take its locked look and hide most of
    // the parts checked below.
    clear({101});
    const StageDes::Parts& p = describe(102);
    EXPECT_EQ(p.number->text(), "1Act 2Scene");
    EXPECT_EQ(p.name->text(), "Stage 102");
    EXPECT_EQ(p.description->text(), "About 102");
    // A recommended attack of "-" is no number to compare with, so the verdict stays open,
    // although the defence value is still a number.
    EXPECT_EQ(p.verdict->text(), "???");
    EXPECT_EQ(p.attack->text(), "-");
    // Two come from the comma-separated dropItem1 and one from FixedCountItem; the "0" in
    // dropItem2 names no item.
    EXPECT_EQ(shownDrops(), 3);
    EXPECT_FALSE(p.drops[0]->grade()->isVisible());
    EXPECT_EQ(p.fateCost->text(), "3");
    EXPECT_TRUE(p.enter->isVisible());
    EXPECT_TRUE(p.consecutive->isVisible());
    EXPECT_TRUE(p.picture->isVisible());
    EXPECT_FALSE(p.limit->isVisible());  // unlimited
}

TEST_F(StageDesTest, ShowsTheFirstTwelveDrops) {
    // The fields name 5 + 3 + 3 + 2 = 13 items, one more than the panel shows. All of them are in
    // the fixture's gear table, so none is left out for want of a row.
    setStages({{{"stageID", 101},
                {"dropItem1", "31001,31002,31003,31004,31005"},
                {"dropItem2", "32001,32002,32003"},
                {"dropItem3", "33001,33002,33003"},
                {"dropItem4", "34001,34002"}}});
    describe(101);
    EXPECT_EQ(shownDrops(), 12);
}

TEST_F(StageDesTest, EntryLimitCountsWhatIsLeftToday) {
    setStages({{{"stageID", 101}, {"canPlayCount", 3}}});
    struct Case {
        Json records;
        std::string left;
    } cases[] = {
        {Json::array(), "3"},
        {Json::array({{{"stageId", 101}, {"clear_rank", 1}, {"run_count", 1}}}), "2"},
        {Json::array({{{"stageId", 101}, {"clear_rank", 1}, {"run_count", 4}}}), "0"},
    };
    for (const Case& c : cases) {
        // 101 needs no earlier clear, so it is open in every case and only the run count matters:
        // 3 - 0 = 3, 3 - 1 = 2, and 3 - 4 is held at 0.
        setRecords(c.records);
        const StageDes::Parts& p = describe(101);
        EXPECT_TRUE(p.limit->isVisible());
        // The gap before the slash is left for the remaining count, which is a separate text
        // placed further right.
        EXPECT_EQ(p.limit->text(), "Entry Count:   /3");
        EXPECT_EQ(p.limitLeft->text(), c.left);
        EXPECT_GT(p.limitLeft->x(), p.limit->x());
    }
}

TEST_F(StageDesTest, ALockedStageKeepsLabelsLimitAndRewardOnly) {
    setStages({{{"stageID", 102}, {"canPlayCount", 2}, {"characterExp", 77}, {"gold", 88}}});
    build();
    list->show(101);
    list->refresh();
    // As a result screen could hand in a locked stage.
    list->selectAct(list->currentAct(), Json{{"stageNum", 2}, {"stageID", 102}});
    list->refreshDes();
    const StageDes::Parts& p = list->des().parts();
    for (const plat::DisplayObject* hidden : std::initializer_list<const plat::DisplayObject*>{
             p.number.get(), p.name.get(), p.description.get(), p.picture.get(), p.enter.get(), p.consecutive.get(),
             p.attack.get(), p.defence.get(), p.verdict.get(), p.fateCost.get()})
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(shownDrops(), 0);
    EXPECT_TRUE(p.limit->isVisible());
    EXPECT_EQ(p.expNumber->text(), "77");
    EXPECT_EQ(p.goldNumber->text(), "88");
    EXPECT_TRUE(p.goldNumber->isVisible());
    // The reward pieces run left to right, ten points apart.
    EXPECT_LT(p.rewardTag->x(), p.expTag->x());
    EXPECT_LT(p.goldIcon->x(), p.goldNumber->x());
}

TEST_F(StageDesTest, TheSecretDungeonWritesItsFloorLine) {
    // Set before describe, so that build finds a list and does not create the adventure one.
    list = std::make_shared<Dungeon>(listContext());
    list->initialize();
    const StageDes::Parts& p = describe(402);
    // The floor is the stage number 3, not the position, as 402 is the second row of its list.
    // Just the text is checked: 401 is not cleared, and a locked stage hides this line.
    EXPECT_EQ(p.number->text(), "Secret Dungeon B3");
}

}  // namespace
}  // namespace ov::test
