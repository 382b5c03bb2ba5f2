// The level-up pop-up: the hideout face's three rows by the unlock table,
// the row layout, the character faces (number or text, and a hero with no
// face), and closing not before a second with the next link run once.

#include <gtest/gtest.h>

#include "screens/result/lvuppopup.h"
#include "tests/screens/result/result_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// The table has one row for level 5, two for level 6 and none for level 7, so one test can cover a
// single match, a double match and no match. It replaces the unlock rows of ResultTest and is set
// before the pop-up is built.
class LvUpPopupTest : public ResultTest {
protected:
    LvUpPopupTest() {
        setTable("unlockcontents", Json::parse(R"([
            {"content": "skill", "azitLevel": 5, "openContentsText": "스킬", "openContentsText_eng": "Skill",
             "openContentsIcon": "icon_fate", "iconScale": 0.5},
            {"content": "talk", "azitLevel": 6, "openContentsText": "대화", "openContentsText_eng": "Talk with friends",
             "openContentsIcon": "no_such_frame", "iconScale": 1},
            {"content": "weekly", "azitLevel": 6, "openContentsText": "주간", "openContentsText_eng": "Weekly"}])"));
        popup = std::make_unique<LvUpPopup>(*context, rt.app(), *net);
        popup->initialize();
        rt.stage().insert(popup->display_obj());
    }
    std::unique_ptr<LvUpPopup> popup;
    int nexts = 0;
};

TEST_F(LvUpPopupTest, TheHideoutFaceShowsLevelFateAndTheOpenedContent) {
    // The fate numbers come from the fixture's hideout table, where maxFate is 30 plus the level,
    // so going from 4 to 5 reads 34 and 35. Going from 3 to 7 passes the rows of levels 5 and 6
    // and still shows no content: only a row of the level reached counts.
    struct Case {
        double before, after;
        std::string fateBefore, fateAfter;
        bool content;
        std::string text;
        bool icon;
    } cases[] = {
        {4, 5, "Maximum : 34 ▶", "35", true, "New content : Skill", true},
        {5, 6, "Maximum : 35 ▶", "36", true, "Talk with friends", false},  // "talk" stands alone; the first row wins
        {3, 7, "Maximum : 33 ▶", "37", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // One pop-up serves all the cases, so each show must also undo the last one. The second
        // case has to hide the icon left by the first, since its frame name is not in the sheet.
        popup->show({c.before, c.after}, [] {});
        EXPECT_TRUE(shown(*popup->azitFace()));
        EXPECT_FALSE(popup->charFace()->isVisible());
        EXPECT_EQ(popup->levelTexts()[0]->text(), "Home LV. : " + plat::numberToText(c.before) + " ▶");
        EXPECT_EQ(popup->levelTexts()[1]->text(), plat::numberToText(c.after));
        EXPECT_EQ(popup->levelTexts()[0]->fillColor(), plat::Color::rgb255(166, 166, 166));
        EXPECT_EQ(popup->levelTexts()[1]->fillColor(), plat::Color::rgb255(255, 225, 161));
        EXPECT_EQ(popup->fateTexts()[0]->text(), c.fateBefore);
        EXPECT_EQ(popup->fateTexts()[1]->text(), c.fateAfter);
        EXPECT_EQ(popup->contentGroup()->isVisible(), c.content);
        if (c.content) {
            EXPECT_EQ(popup->contentText()->text(), c.text);
        }
        EXPECT_EQ(popup->contentIcon()->isVisible(), c.icon);
        if (c.icon) {
            EXPECT_DOUBLE_EQ(popup->contentIcon()->xScale(), 0.5);
        }
        EXPECT_EQ(popup->textGroup()->y(), LvUpPopup::kLevelRowY);
        EXPECT_EQ(popup->fateGroup()->y(), LvUpPopup::kFateRowY);
    }
}

// The first child keeps its place and the others follow from it, edge to edge with a gap of 5. Its
// centre is at 7 and it is 40 wide, so it ends at 27; the second, 20 wide, is centred at 42, and
// the third, 60 wide, at 87. They also take over its y of 3.
TEST_F(LvUpPopupTest, ARowIsLaidOutFivePointsApartAndCentredAtItsPlace) {
    auto group = std::make_shared<plat::Group>();
    group->setAnchorChildren(true);
    const double widths[] = {40, 20, 60};
    for (double w : widths) group->insert(std::make_shared<plat::Rect>(w, 10));
    group->child(0)->setPosition(7, 3);
    LvUpPopup::reAlign(*group, 480, 377);
    EXPECT_DOUBLE_EQ(group->child(1)->x(), 7 + 20 + 10 + 5);
    EXPECT_DOUBLE_EQ(group->child(2)->x(), 42 + 10 + 30 + 5);
    EXPECT_DOUBLE_EQ(group->child(2)->y(), 3);
    EXPECT_DOUBLE_EQ(group->x(), 480);
    EXPECT_DOUBLE_EQ(group->y(), 377);
}

// The hero number may come as a string or as a number, and both find their face. The second call
// replaces an open face without running the first one's next link, so the counter is still 0.
TEST_F(LvUpPopupTest, CharacterFacesByHeroNumberOrText) {
    popup->showCharOpen(Json("20004"), [this] { ++nexts; });
    EXPECT_TRUE(shown(*popup->charFace()));
    EXPECT_FALSE(popup->azitFace()->isVisible());
    EXPECT_EQ(popup->charOpenText()->text(), "Coil Unlocked!\nChoose from the home!");
    EXPECT_EQ(popup->charTitle()->sheetFrame(), popup->sheet()->frameIndex("bg_coil_title"));
    popup->showCharOpen(Json(20003), [this] { ++nexts; });
    EXPECT_EQ(popup->charOpenText()->text(), "Berserker Unlocked!\nChoose from the home!");
    EXPECT_EQ(popup->charTitle()->sheetFrame(), popup->sheet()->frameIndex("bg_berserker_title"));
    EXPECT_EQ(nexts, 0);
}

TEST_F(LvUpPopupTest, AHeroWithNoFaceShowsNothingAndTheChainGoesOn) {
    // With no face to close, the callback has to run inside the call itself, or the chain would
    // wait for a tap that can't come.
    popup->showCharOpen(Json(20002), [this] { ++nexts; });
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(popup->display_obj()->isVisible());
}

TEST_F(LvUpPopupTest, ItClosesOnlyAfterASecondAndRunsTheNextLinkOnce) {
    popup->show({4, 5}, [this] { ++nexts; });
    // Half a second in, the tap is ignored. 31 more frames make 61, just past the second.
    frames(30);
    tap(*popup->backdrop());
    EXPECT_TRUE(popup->display_obj()->isVisible());
    EXPECT_EQ(nexts, 0);
    frames(31);
    EXPECT_TRUE(popup->canOff());
    tap(*popup->backdrop());
    EXPECT_FALSE(popup->display_obj()->isVisible());
    EXPECT_EQ(nexts, 1);
    // A tap on the closed pop-up must not run the callback again.
    tap(*popup->backdrop());
    EXPECT_EQ(nexts, 1);
}

TEST_F(LvUpPopupTest, TheGlitterTurnsForEver) {
    popup->show({4, 5}, [] {});
    frames(120);
    EXPECT_GT(popup->light(1)->rotation(), 0);
    EXPECT_LT(popup->light(2)->rotation(), 0);
    // 310 frames are about 5.2 seconds, so the light is in its second turn. An angle below 180
    // shows that it began again from zero, as one that kept adding up would be past 360.
    frames(190);  // past the first 4000 ms turn
    EXPECT_GT(popup->light(1)->rotation(), 0);
    EXPECT_LT(popup->light(1)->rotation(), 180);
}

}  // namespace
}  // namespace ov::test
