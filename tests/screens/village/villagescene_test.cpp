/*
 * Checks how the hero comes into the village and what hangs on it: the side he starts from, when
 * the commands begin to run, and whether the skill panel or the notices open. A table pins the
 * choice of walk-in by previous scene and first show, and the scene tests then reach such cases
 * through real scene changes, with the village kept hidden or destroyed between entries. The clock
 * steps follow the walk-in, a 300 ms pause and then 2000 ms of walking.
 */
#include "screens/village/villagescene.h"

#include "core/globals.h"
#include "growth/skills/skill.h"
#include "screens/merchant/rovazoscene.h"
#include "tests/screens/village/village_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

TEST(VillageWalkIn, ByPreviousSceneAndFirstShow) {
    struct Case {
        const char* previous;
        // True on the first show of a newly made scene, not for a scene that was already there:
        // from kEquip, false gives None and true gives FromLeft.
        bool createdBefore;
        VillageWalkIn walkIn;
    };
    // The stage select and the result lead in from the right whatever the flag says, and the
    // title, loading and an empty name from the left. For kEquip the flag decides.
    for (const Case c :
         {Case{"", false, VillageWalkIn::FromLeft}, Case{"", true, VillageWalkIn::FromLeft},
          Case{kTitle, false, VillageWalkIn::FromLeft}, Case{kLoading, true, VillageWalkIn::FromLeft},
          Case{kLoading, false, VillageWalkIn::FromLeft}, Case{kMapSelect, true, VillageWalkIn::FromRight},
          Case{kResult, false, VillageWalkIn::FromRight}, Case{kEquip, false, VillageWalkIn::None},
          Case{kEquip, true, VillageWalkIn::FromLeft}, Case{kBattle, true, VillageWalkIn::FromLeft},
          Case{RovazoScene::kName, false, VillageWalkIn::None}})
        EXPECT_EQ(villageWalkIn(c.previous, c.createdBefore), c.walkIn) << c.previous << " " << c.createdBefore;
}

TEST_F(VillageSceneTest, FromTheTitleTheHeroWalksInFromTheLeft) {
    enter(kTitle);
    enter(VillageScene::kName);
    ASSERT_TRUE(village && hero);
    EXPECT_EQ(hero->x, 0);
    EXPECT_EQ(village->scenery().getLayerPosX(1), 0);
    // The buttons wait off their place until the walk is over.
    EXPECT_EQ(village->menu().lefts().x(), GeneralUI::kParkLeftX);
    EXPECT_TRUE(globals().backKeys.top().isExit());
    // The balloon's number is the length of the list, so mails with nothing but an id will do.
    answerMails(Json::array({{{"objectId", "m1"}}, {{"objectId", "m2"}}, {{"objectId", "m3"}}}));
    EXPECT_EQ(village->command().mailBalloon().text().text(), "You've got 3 mails! ");
    // The pause ends here and the walk begins, towards 480, the middle of the 960 wide screen.
    rt.app().advanceMs(300);
    EXPECT_EQ(hero->walkTarget, 480);
    EXPECT_EQ(hero->walkMs, 2000);
    // Commands stay off during the walk; they start from the position where it ends.
    EXPECT_FALSE(village->command().running());
    rt.app().advanceMs(2000);
    EXPECT_EQ(hero->state(), "standRight");
    EXPECT_TRUE(village->command().running());
    EXPECT_EQ(village->command().pcPos(), 480);
    EXPECT_EQ(village->menu().skillPanel(), nullptr);
    frames(40);
    EXPECT_EQ(village->menu().lefts().x(), 0) << "slid in";
}

TEST_F(VillageSceneTest, BackFromTheStageSelectWalksInFromTheRightAndAskedForSkillsOpensThem) {
    enter(kTitle);
    enter(VillageScene::kName);
    rt.app().advanceMs(2400);
    // The village is hidden but not destroyed, so coming back is no first show.
    enter(kMapSelect);
    EXPECT_FALSE(village->command().running()) << "hidden: no frames";
    enter(VillageScene::kName, Json{{"show", "skill"}});
    EXPECT_EQ(hero->x, 960);
    // The layer is scrolled to its right end: one 2000 wide would stand at 960 - 2000 = -1040.
    EXPECT_EQ(village->scenery().getLayerPosX(1), -(village->scenery().getLayerWidth(1) - 960));
    rt.app().advanceMs(300);
    EXPECT_EQ(hero->state(), "runLeft");
    rt.app().advanceMs(2000);
    EXPECT_EQ(hero->state(), "standLeft");
    // The panel asked for in the parameters opens after the walk, not on entry.
    ASSERT_NE(village->menu().skillPanel(), nullptr);
    EXPECT_TRUE(shown(*village->menu().skillPanel()->display_obj()));
}

TEST_F(VillageSceneTest, BackFromAVillageScreenStandsInTheMiddleAtOnceAndIgnoresTheSkillAsk) {
    enter(kTitle);
    enter(VillageScene::kName);
    rt.app().advanceMs(2400);
    enter(RovazoScene::kName);
    EXPECT_EQ(globals().backKeys.top().owner() != nullptr, true) << "the merchant takes the back key";
    // The handler is copied before it runs, so it stays valid even if leaving the merchant takes
    // its entry off the stack.
    BackHandler(globals().backKeys.top()).action()();
    frames();
    EXPECT_EQ(rt.scenes().currentName(), VillageScene::kName);
    EXPECT_EQ(hero->x, 480);
    EXPECT_TRUE(village->command().running()) << "no walk-in";
    // The skill request is honoured at the end of a walk-in. Coming from here there is none, so
    // the panel stays unmade even after the time a walk would take.
    enter(kEquip);
    enter(VillageScene::kName, Json{{"show", "skill"}});
    EXPECT_TRUE(village->command().running());
    rt.app().advanceMs(2400);
    EXPECT_EQ(village->menu().skillPanel(), nullptr);
}

TEST_F(VillageSceneTest, ANewCreationWalksInFromTheLeft) {
    enter(kTitle);
    enter(VillageScene::kName);
    rt.app().advanceMs(2400);
    enter(kBattle);
    // This destroys the village hidden behind the battle, so the next entry builds a new one, and
    // `hero` below is the new figure.
    rt.scenes().removeHidden();
    enter(VillageScene::kName);
    EXPECT_EQ(hero->x, 0) << "created again and entered from the battle";
}

TEST_F(VillageSceneTest, TheNoticesComeAtAWalkInFromTheLeftUntilTheHeroChanges) {
    // The dates are wide apart so that the notice is current whatever day the test's clock shows.
    net->setBox(
        "eventpopup",
        Json::array(
            {{{"imagefile", "n.png"}, {"url", ""}, {"start", "2000/01/01 00:00"}, {"end", "2099/01/01 00:00"}}}));
    arrive();
    EXPECT_TRUE(village->eventPopup().display_obj()->isVisible());
    EXPECT_TRUE(globals().backKeys.top().isExit()) << "the notices leave the back key to the village";
    village->eventPopup().onX();
    enter(kMapSelect);
    enter(VillageScene::kName);
    rt.app().advanceMs(2400);
    EXPECT_FALSE(village->eventPopup().display_obj()->isVisible()) << "not from the right";
    // With this global at 1 the notices stay shut even on a walk-in from the left.
    globals().eventPopupChecker = 1;
    enter(kTitle);
    enter(VillageScene::kName);
    rt.app().advanceMs(2400);
    // standRight proves that the hero did come from the left, so the side is not what kept the
    // notices away.
    EXPECT_EQ(hero->state(), "standRight");
    EXPECT_FALSE(village->eventPopup().display_obj()->isVisible()) << "after a change of hero";
}

}  // namespace
}  // namespace ov::test
