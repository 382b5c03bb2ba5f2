// The hideout room and scene: slot looks by state, the level panel, the
// diary button by lock and the diary entry, the buttons, the back key, the
// scene kept between visits, and which dress changes remove it.

#include <gtest/gtest.h>

#include "core/services/soundtrack.h"
#include "core/globals.h"
#include "screens/common/screenhero.h"
#include "story/diary/diary.h"
#include "story/memory/memory.h"
#include "tests/screens/hideout/hideout_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// Four heroes cover the three states: one current, one owned and two not owned.
TEST_F(HideoutTest, EachSlotTakesTheLookOfItsHerosState) {
    player();
    enter();
    struct Case {
        int code;
        const char* pose;
        bool mark, select, grey, dressed;
        const char* level;
    };
    // The mark and the select button exclude each other: the current hero has the mark, the other
    // three the button, even those not owned. Being grey and undressed is what sets the heroes not
    // owned apart from 20002.
    const Case cases[] = {
        {20001, "azit_select", true, false, false, true, "LV. 2"},  // current
        {20002, "azit_unselect", false, true, false, true, "LV. 7"},  // owned
        {20003, "azit_deactivate", false, true, true, false, "LV. 1"},  // not owned
        {20004, "azit_deactivate", false, true, true, false, "LV. 1"},
    };
    for (const Case& c : cases) {
        const Azit::Slot& s = slot(c.code);
        EXPECT_EQ(s.pc->figure().figureAction(), c.pose) << c.code;
        EXPECT_EQ(shown(*s.selected), c.mark) << c.code;
        EXPECT_EQ(shown(*s.select), c.select) << c.code;
        EXPECT_EQ(grey(*s.pc->display_obj()), c.grey) << c.code;
        // The dress last drawn is an optional value and stays empty for a hero not owned.
        EXPECT_EQ(s.pc->dress().beforeDress().has_value(), c.dressed) << c.code;
        EXPECT_EQ(s.level->text(), c.level) << c.code;
    }
}

TEST_F(HideoutTest, TheFiguresStandAtTheirPointsInsideTheScrollingRoom) {
    player();
    enter();
    // Each row is a hero code with its x and y. The values are whole numbers, so they can be
    // compared exactly.
    const Json points = Json::parse(R"([[20001, 396, 246], [20003, 130, 370], [20004, 638, 228], [20002, 779, 386]])");
    for (const Json& p : points) {
        const Azit::Slot& s = slot(p[0].get<int>());
        EXPECT_EQ(s.pc->figure().getPos().x, p[1].get<double>());
        EXPECT_EQ(s.pc->figure().getPos().y, p[2].get<double>());
        // Standing in the scrolled content, not in the view itself, the figures move along with
        // the room.
        EXPECT_EQ(s.pc->display_obj()->parent(), &room().scrollView()->content());
    }
    EXPECT_GT(room().scrollView()->scrollWidth(), 960) << "the room is wider than the screen";
    EXPECT_FALSE(room().scrollView()->scrollsVertically());
}

TEST_F(HideoutTest, TheLevelPanelShowsTheRowsMaximumOrTheExperienceAlone) {
    struct Case {
        double level, exp;
        const char* expText;
    };
    // Level 40 is the last case with a maximum to show, 4000. Level 41 has none, so the text falls
    // back from two numbers to the experience alone, (7).
    for (const Case& c : {Case{2, 30, "(30 / 200)"}, Case{40, 3999, "(3999 / 4000)"}, Case{41, 7, "(7)"}}) {
        player(c.level, c.exp);
        enter();
        EXPECT_EQ(room().expText()->text(), c.expText) << c.level;
        EXPECT_EQ(room().levelText()->text(), "Homebase Lv." + plat::numberToText(c.level));
        // The room must be left before removeHidden can drop it; otherwise the next case would
        // meet the room kept from this one.
        rt.scenes().gotoScene(kVillage);
        rt.scenes().removeHidden();
    }
}

TEST_F(HideoutTest, TheDiaryButtonShowsFromTheLevelThatOpensTheDiary) {
    // The two levels lie on either side of the limit: at 1 the button is hidden, at 2 it shows.
    for (const double level : {1.0, 2.0}) {
        player(level);
        enter();
        EXPECT_EQ(shown(*room().diaryButton().button), level >= 2) << level;
        rt.scenes().gotoScene(kVillage);
        rt.scenes().removeHidden();
    }
}

TEST_F(HideoutTest, EnteringForTheDiaryOpensItOverTheRoomAndMarksItVisited) {
    player();
    VisitMarks marks(*net);
    // Makes sure the mark is not there beforehand, so that finding it later proves that this entry
    // set it.
    ASSERT_FALSE(marks.getIfBeen("diaryOpen"));
    enter({{"show", "diary"}});
    ASSERT_NE(room().diary(), nullptr);
    EXPECT_TRUE(shown(*room().diary()->display_obj()));
    EXPECT_TRUE(marks.getIfBeen("diaryOpen"));
    EXPECT_FALSE(shown(*room().diaryButton().exc)) << "the mark goes once the diary was visited";
    EXPECT_EQ(globals().backKeys.top().owner(), room().diary()) << "the diary holds the back key";
}

TEST_F(HideoutTest, EnteringWithoutParametersOpensNoWindow) {
    player();
    enter();
    // Null says more than hidden: without the parameter the diary is not even built.
    EXPECT_EQ(room().diary(), nullptr);
    EXPECT_EQ(context->soundtrack().playing(), "House.mp3");
}

TEST_F(HideoutTest, TheButtonsLeadWhereTheySay) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"inven", kEquip}, Case{"town", kVillage}, Case{"battle", kMapSelect}}) {
        player();
        enter();
        // Forgets the scenes recorded on the way in, so that exactly one entry, the one the button
        // caused, is left to count.
        entered.clear();
        tap(*room().button(c.button));
        frames();
        ASSERT_EQ(entered.size(), 1u) << c.button;
        // The recording scene writes its name and parameters, so the braces show that none were
        // passed.
        EXPECT_EQ(entered[0], std::string(c.scene) + " {}");
    }
}

TEST_F(HideoutTest, TheMemoriesButtonOpensTheListOnItsFirstPage) {
    player();
    enter();
    tap(*room().button("memories"));
    ASSERT_NE(room().memory(), nullptr);
    EXPECT_TRUE(shown(*room().memory()->display_obj()));
    // Pages are counted from 1.
    EXPECT_EQ(room().memory()->currentPage(), 1);
}

TEST_F(HideoutTest, TheBackKeyGoesToTheVillageAndTheRoomIsKeptForTheNextVisit) {
    player();
    enter();
    // Kept to compare addresses: the same room must come back, since nothing here removes hidden
    // scenes between the visits.
    Azit* first = &room();
    entered.clear();
    pressBack();
    EXPECT_EQ(entered, std::vector<std::string>{std::string(kVillage) + " {}"});
    enter();
    EXPECT_EQ(&room(), first) << "shown again, not built anew";
}

TEST_F(HideoutTest, ARoomFigureThatChangesItsDressStaysAndKeepsTheScene) {
    player();
    enter();
    const Azit::Slot& s = slot(20002);
    // As though the hero had worn another dress when last drawn.
    s.pc->dress().setBeforeDress("skindress_other");
    // The refresh finds a dress that differs from the one last drawn. The figure belongs to the
    // room, so it must be redrawn in place, with its parent, position and pose unchanged, and must
    // not take its own scene away.
    room().refresh();
    EXPECT_NE(rt.scenes().find(AzitScene::kName), nullptr);
    EXPECT_EQ(s.pc->display_obj()->parent(), &room().scrollView()->content());
    EXPECT_EQ(s.pc->figure().getPos().x, 779);
    EXPECT_EQ(s.pc->figure().figureAction(), "azit_unselect");
}

TEST_F(HideoutTest, ADressChangeOnAnotherScreenRemovesTheHiddenHideout) {
    player();
    enter();
    // The hideout has to be hidden first, as it is when a dress is changed on another screen.
    rt.scenes().gotoScene(kVillage);
    frames();
    ScreenHero heroes(*context, *net);
    auto figure = heroes.build(nullptr, nullptr);
    // The same trick as in the room, but on a figure built outside it, so the kept hideout would
    // now show an outdated dress and has to go.
    figure->dress().setBeforeDress("skindress_other");
    figure->dress().refreshLook();
    EXPECT_EQ(rt.scenes().find(AzitScene::kName), nullptr);
    figure->removeAll();
}

}  // namespace
}  // namespace ov::test
