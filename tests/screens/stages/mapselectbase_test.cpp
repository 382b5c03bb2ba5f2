// The stage list base through the adventure list: the selection it opens
// with, the slots of a page, paging and arrows, taps and difficulties.

#include <gtest/gtest.h>

#include <memory>

#include "core/globals.h"
#include "core/services/ga.h"
#include "screens/stages/advent.h"
#include "screens/stages/mapselect.h"
#include "tests/screens/stages/stages_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

class MapSelectBaseTest : public StagesTest {
protected:
    // Runs before the base class lets go of the context and the net that the list was built with.
    // Tests that never opened the list have nothing to take down.
    ~MapSelectBaseTest() override {
        if (list) list->removeAll();
    }
    // The list is built on the first call only. Later calls show the same one again, so a test can
    // change the records and reopen it. Without draw only show runs, for checks on the selection
    // alone.
    MapSelect& open(const std::optional<Json>& stageId = std::nullopt, bool draw = true) {
        if (!list) {
            list = std::make_shared<MapSelect>(listContext());
            list->initialize();
        }
        list->show(stageId);
        if (draw) list->refresh();
        return *list;
    }
    // Cleared: act 1 and the first `upTo` stages of act 2.
    void clearActTwoUpTo(int upTo) {
        // With upTo 3 the ids are 101, 102, 103, 201, 202 and 203, which leaves 204 as the last
        // open stage. With 0 only act 1 is cleared.
        std::vector<int> ids = {101, 102, 103};
        for (int i = 1; i <= upTo; ++i) ids.push_back(200 + i);
        clear(ids);
    }
    // A hidden sprite counts as not shown even when it holds the right frame.
    bool shows(const plat::Sprite& sprite, const std::string& frame) const {
        return sprite.isVisible() && sprite.frame() == list->sheet()->frameIndex(frame);
    }
    // Ids in slot order. The stage row is read only where the picture is visible, so slots the
    // page leaves unused add nothing.
    std::vector<Json> shownIds() const {
        std::vector<Json> ids;
        for (int i = 1; i <= kSlotsPerPage; ++i)
            if (list->slot(i).picture->isVisible()) ids.push_back(list->slot(i).stage["stageID"]);
        return ids;
    }
    std::shared_ptr<MapSelect> list;
};

TEST_F(MapSelectBaseTest, OpensAtTheLastOpenStageInTableOrder) {
    // Act 2 opens 202 (stage number 6) and, after it in the table, 206 (number 2).
    setStages({{{"stageID", 202}, {"stageNum", 6}, {"unlockStageID", -1}},
               {{"stageID", 206}, {"stageNum", 2}, {"unlockStageID", -1}}});
    MapSelect& l = open(std::nullopt, false);
    EXPECT_EQ(l.currentDifficulty(), 1);
    EXPECT_EQ(l.currentAct(), 2);
    EXPECT_EQ(l.currentStage(), 2);
    // 206 wins because it comes later in the table, although 202 has the higher stage number. The
    // current stage above is the stageNum of that row, and number 2 falls on the first page.
    EXPECT_EQ(l.currentStageID(), 206);
    EXPECT_EQ(l.currentPage(), 1);
    EXPECT_TRUE(l.holdsBackKey());
    EXPECT_EQ(context->ga().getCurrentScene(), "mapselect/adventure/");
}

TEST_F(MapSelectBaseTest, WithNothingClearedOnlyTheFirstStageIsOpen) {
    MapSelect& l = open();
    EXPECT_EQ(l.currentStageID(), 101);
    EXPECT_EQ(shownIds(), (std::vector<Json>{101, 102, 103}));  // 104 is another hero's, 105 a weekday's
    EXPECT_TRUE(l.selectFrame()->isVisible());
    EXPECT_EQ(l.selectFrame()->x(), l.slot(1).picture->x());
}

TEST_F(MapSelectBaseTest, SlotsShowGradeLockOrNothing) {
    // Grade 8 on 101 opens 102. A clear_rank of 0 is a record but no clear, so 102 stays without a
    // grade and 103 stays locked.
    setRecords(Json::array({{{"stageId", 101}, {"clear_rank", 8}}, {{"stageId", 102}, {"clear_rank", 0}}}));
    MapSelect& l = open(101);
    EXPECT_TRUE(shows(*l.slot(1).grade, "icon_orv_grade"));
    EXPECT_EQ(l.slot(1).picture->alpha(), 1);
    EXPECT_TRUE(shows(*l.slot(1).picture, "forest_preview"));
    EXPECT_FALSE(l.slot(2).grade->isVisible());  // open, never cleared
    // The lock uses the same sprite as the grade, so a slot shows one or the other.
    EXPECT_TRUE(shows(*l.slot(3).grade, "icon_lock"));
    EXPECT_EQ(l.slot(3).picture->alpha(), 0.5);
    EXPECT_EQ(l.slot(3).number->text(), "3");
}

TEST_F(MapSelectBaseTest, SevenStagesTurnOverTwoPagesBothWays) {
    clearActTwoUpTo(7);
    MapSelect& l = open(207);
    // Five slots make a page: stages 1 to 5 are on the first, 6 and 7 on the second. Opening at
    // 207 goes straight to its page.
    EXPECT_EQ(l.currentPage(), 2);
    EXPECT_EQ(l.maxPage(), 2);
    EXPECT_EQ(shownIds(), (std::vector<Json>{206, 207}));
    EXPECT_TRUE(l.arrows()->isVisible());
    l.turnPage(1);
    // Turning forward from the last page comes round to the first. With two pages both directions
    // lead to the other one.
    EXPECT_EQ(l.currentPage(), 1);
    EXPECT_EQ(shownIds(), (std::vector<Json>{201, 202, 203, 204, 205}));
    // The selected stage 207 isn't on this page, so there is no slot to frame.
    EXPECT_FALSE(l.selectFrame()->isVisible());
    // The page turn moves no selection, and the panel keeps describing it.
    EXPECT_EQ(l.currentStageID(), 207);
    EXPECT_EQ(l.des().parts().name->text(), "Stage 207");
    l.turnPage(-1);
    EXPECT_EQ(l.currentPage(), 2);
    l.turnPage(-1);
    l.turnPage(-1);
    EXPECT_EQ(l.currentPage(), 2);
}

TEST_F(MapSelectBaseTest, ArrowsShowOnceTheLastOpenStageIsOnTheSecondPage) {
    for (int upTo : {4, 5, 6}) {
        clearActTwoUpTo(upTo);
        // Always opened at 201, on the first page, so the arrows depend on how far the player has
        // got and not on the page in view. With upTo 4 the last open stage is 205, still on page
        // 1; with 5 it is 206.
        MapSelect& l = open(201);
        EXPECT_EQ(l.arrows()->isVisible(), upTo >= 5) << upTo;  // stage upTo + 1 is the last open
    }
}

TEST_F(MapSelectBaseTest, ATapSelectsAnOpenStageAndALockedOneDoesNothing) {
    // Opens 201 to 204, so slot 2 can be selected and slot 5 is the locked one.
    clearActTwoUpTo(3);
    MapSelect& l = open(201);
    tap(*l.slot(2).picture);
    EXPECT_EQ(l.currentStageID(), 202);
    EXPECT_EQ(l.selectFrame()->x(), l.slot(2).picture->x());
    EXPECT_EQ(l.des().parts().name->text(), "Stage 202");
    tap(*l.slot(5).picture);  // 205 is locked
    EXPECT_EQ(l.currentStageID(), 202);
    EXPECT_EQ(l.selectFrame()->x(), l.slot(2).picture->x());
}

TEST_F(MapSelectBaseTest, ADifficultyWithoutOpenStagesIsRefused) {
    clear({101, 102, 103});
    MapSelect& l = open(101);
    // Clearing act 1 opens 1201 on difficulty 2 but nothing on difficulty 3. The refused press
    // must change neither the difficulty nor the buttons' state.
    l.pressDifficulty(3);
    EXPECT_TRUE(ui.has("popup:Impossible entry|You must clear all scenes of the previous Act."));
    EXPECT_EQ(l.currentDifficulty(), 1);
    l.pressDifficulty(2);
    EXPECT_EQ(l.currentDifficulty(), 2);
    // An accepted switch also moves the selection to an open stage of the new difficulty.
    EXPECT_EQ(l.currentStageID(), 1201);
    EXPECT_TRUE(shows(*l.difficultyButton(2), "btn_difficulty2_press"));
    EXPECT_TRUE(shows(*l.difficultyButton(1), "btn_difficulty1_out"));
    EXPECT_TRUE(shows(*l.titleImage(4), "text_mapsellect2"));
    EXPECT_TRUE(shows(*l.titleImage(3), "bg_topbutton2_img"));
}

TEST_F(MapSelectBaseTest, ActTabsSwitchRefuseOrIgnore) {
    clearActTwoUpTo(7);
    MapSelect& l = open(201);
    const std::string refusal = "popup:Impossible entry|You must clear all scenes of the previous Act.";
    // Act 3 holds a single stage: open or not, its tab refuses it.
    l.pressTab(3);
    EXPECT_TRUE(ui.has(refusal));
    EXPECT_EQ(l.currentAct(), 2);
    EXPECT_EQ(l.currentStageID(), 201);
    // Emptied so that the check after tab 4 can prove that its press shows no popup at all, unlike
    // a refused act.
    ui.shown.clear();
    l.pressTab(1);
    EXPECT_EQ(l.currentAct(), 1);
    // Three looks: the current act, another act that exists, and a tab beyond the last act, which
    // also loses its label.
    EXPECT_TRUE(shows(*l.tab(1).frame, "bg_map_tap1_out"));
    EXPECT_TRUE(shows(*l.tab(2).frame, "bg_map_tap2_disable"));
    EXPECT_TRUE(shows(*l.tab(4).frame, "bg_map_tap2_not"));
    EXPECT_FALSE(l.tab(4).label->isVisible());
    l.pressTab(4);  // beyond the last act
    EXPECT_EQ(l.currentAct(), 1);
    EXPECT_TRUE(ui.shown.empty());
    // The list stays open while its records vanish. The next press must judge by the records as
    // they are now, not as they were when the list was shown.
    clear({});
    l.pressTab(2);  // nothing open there now
    EXPECT_TRUE(ui.has(refusal));
    EXPECT_EQ(l.currentAct(), 1);
}

TEST_F(MapSelectBaseTest, TheBackKeyClosesTheListAndHandsTheKeyBack) {
    bool previous = false;
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&previous] { previous = true; }));
    MapSelect& l = open();
    // The first call closes the list and takes its handler off, so the next look at the top finds
    // the screen's own.
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_FALSE(l.display_obj()->isVisible());
    EXPECT_FALSE(l.holdsBackKey());
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_TRUE(previous);
}

TEST_F(MapSelectBaseTest, AListWithoutStagesShowsNoSlotAndNoStartButton) {
    // Both rows belong to advent 9 while the open one is 2, so the list has nothing to show.
    setStages({{{"stageID", 501}, {"adventNo", 9}}, {{"stageID", 502}, {"adventNo", 9}}});
    net->setBox("adventopenno", 2);
    Advent advent(listContext());
    advent.initialize();
    advent.show(std::nullopt);
    advent.refresh();
    // Even without a stage the current number falls back to 1, so it doesn't prove that a stage is
    // selected.
    EXPECT_EQ(advent.currentStage(), 1);
    for (int i = 1; i <= kSlotsPerPage; ++i) EXPECT_FALSE(advent.slot(i).picture->isVisible());
    EXPECT_FALSE(advent.des().parts().enter->isVisible());
    EXPECT_FALSE(advent.des().parts().consecutive->isVisible());
    EXPECT_FALSE(advent.arrows()->isVisible());
    // This list is local and not the fixture's, so the fixture's destructor won't take it down.
    advent.removeAll();
}

}  // namespace
}  // namespace ov::test
