// The hero info window: pages and arrows, the locked and owned groups, the
// unlock at the price's edge, one request per Yes or OK, and the choice of a
// hero with what follows it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/globals.h"
#include "platform/storage/json_file.h"
#include "screens/hideout/azitstats.h"
#include "tests/screens/hideout/hideout_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// Pages run from 1 to 4 in the order of the codes 20001 to 20004, so 20003 opens on page 3. The
// left arrow hides on page 1 and the right arrow on page 4.
TEST_F(HideoutTest, TheWindowOpensOnTheSlotsHeroAndPagesToTheEnds) {
    player();
    enter();
    struct Case {
        int code, page;
        bool left, right;
    };
    // 20001 is left out because openInfo taps a select button, while the current hero is reached
    // by paging from another hero's window.
    for (const Case& c : {Case{20003, 3, true, true}, Case{20002, 2, true, true}, Case{20004, 4, true, false}}) {
        AzitInfo& info = openInfo(c.code);
        EXPECT_EQ(info.page(), c.page) << c.code;
        EXPECT_EQ(info.currentChar(), c.code);
        EXPECT_EQ(shown(*info.leftArrow()), c.left) << c.code;
        EXPECT_EQ(shown(*info.rightArrow()), c.right) << c.code;
        info.onX();
    }
    // Two taps go from page 3 over 2 to 1, which also checks that the shown hero and the arrows
    // follow the page after the window has opened.
    AzitInfo& info = openInfo(20003);
    tap(*info.leftArrow());
    tap(*info.leftArrow());
    EXPECT_EQ(info.page(), 1);
    EXPECT_EQ(info.currentChar(), 20001) << "the current hero is reached by paging";
    EXPECT_FALSE(shown(*info.leftArrow()));
    EXPECT_TRUE(shown(*info.rightArrow()));
}

TEST_F(HideoutTest, TheWindowTakesTheBackKeyAndGivesItBackOnClose) {
    player();
    enter();
    AzitInfo& info = openInfo(20002);
    // The handler's owner tells whose back key is on top of the stack: the window while it is
    // open, the scene once it has closed. A close that left its handler behind would fail the
    // second check.
    EXPECT_EQ(globals().backKeys.top().owner(), &info);
    pressBack();
    EXPECT_FALSE(shown(*info.display_obj()));
    EXPECT_EQ(globals().backKeys.top().owner(), azitScene) << "the room's back key again";
}

TEST_F(HideoutTest, ALockedHeroShowsTheLockConditionAndPriceOverAGreyPortrait) {
    player();
    enter();
    struct Case {
        int code;
        const char* condition;
    };
    // 20002 without a record has no condition: the price alone.
    for (const Case& c : {Case{20003, "Clear 3-10 (Prologue)"}, Case{20004, "Clear 1-10 (Nightmare)"}}) {
        AzitInfo& info = openInfo(c.code);
        EXPECT_TRUE(shown(*info.lockedGroup())) << c.code;
        EXPECT_FALSE(shown(*info.ownedGroup())) << "no stats and no OK";
        EXPECT_EQ(info.conditionText()->text(), c.condition);
        EXPECT_EQ(info.priceText()->text(), "300");
        EXPECT_EQ(info.portrait()->figure().figureAction(), "azit_deactivate_diary");
        // grey searches the whole tree under the portrait, so the filter may sit on a child and
        // need not be on the portrait's own group.
        EXPECT_TRUE(grey(*info.portrait()->display_obj()));
        info.onX();
    }
}

TEST_F(HideoutTest, ALockedHeroWithoutAnUnlockRuleShowsThePriceWithoutACondition) {
    // The null replaces the record that player() gives 20002 by default. Without it the hero would
    // be owned at level 7 and the locked group would stay hidden.
    player(2, 30, {{"char20002", nullptr}});
    enter();
    AzitInfo& info = openInfo(20002);
    EXPECT_TRUE(shown(*info.lockedGroup()));
    EXPECT_EQ(info.conditionText()->text(), "");
    EXPECT_EQ(info.priceText()->text(), "300");
}

TEST_F(HideoutTest, AnOwnedHeroShowsLevelExperienceAndStatsInColour) {
    // The two levels differ so that a swap would show, and 1207 and 1234 are large enough to need
    // the thousands separator.
    player(2, 30, {{"char20002", {{"code", 20002}, {"level", 7}, {"exp", 1234}, {"acc_level", 1207}}}});
    enter();
    AzitInfo& info = openInfo(20002);
    EXPECT_TRUE(shown(*info.ownedGroup()));
    EXPECT_FALSE(shown(*info.lockedGroup()));
    EXPECT_EQ(info.levelText()->text(), "Lv.7 / Lv.1,207");
    // The first six characters hold the player's own experience and the slash. What follows the
    // slash is left open here.
    EXPECT_EQ(info.expText()->text().substr(0, 6), "1,234/");
    EXPECT_EQ(info.nameText()->text(), "Zion");
    EXPECT_EQ(info.portrait()->figure().figureAction(), "standRight");
    EXPECT_FALSE(grey(*info.portrait()->display_obj()));
    EXPECT_TRUE(shown(*info.statLine(5).bonus)) << "the range shows with no equipment";
    EXPECT_EQ(info.statLine(5).bonus->text(), "0~0");
    EXPECT_FALSE(shown(*info.statLine(4).bonus)) << "no MP from equipment";
}

TEST_F(HideoutTest, UnlockingWith299DiamondsOnlyShowsTheShortage) {
    player(2, 30, {{"cash", 299}});
    enter();
    AzitInfo& info = openInfo(20003);
    // Counted before the question opens, so a request sent by the unlock button itself would be
    // noticed as well as one sent by Yes.
    const std::size_t before = requests();
    tap(*info.unlockButton());
    ASSERT_TRUE(ui.has("styled:Unlock now?|300 : Do you want to unlock now?|77,95,255|dia")) << ui.shown.back();
    ui.pressYes();
    EXPECT_EQ(ui.shown.back(), "lack:dia");
    EXPECT_EQ(requests(), before);
    EXPECT_TRUE(shown(*info.lockedGroup()));
}

TEST_F(HideoutTest, UnlockingWith300DiamondsOwnsTheHeroInTheWindowAndTheRoom) {
    // Exactly the price, one diamond above the shortage case: the comparison has to accept cash
    // equal to 300, not just more than 300.
    player(2, 30, {{"cash", 300}});
    enter();
    AzitInfo& info = openInfo(20003);
    tap(*info.unlockButton());
    ui.pressYes();
    ASSERT_EQ(lastFunction(), "openCharacter");
    EXPECT_EQ(lastBody()["openCode"], 20003);
    // The reply carries the player's whole state, so the hero's new record and the emptied purse
    // arrive together. The same window and room must then redraw from it without being opened
    // again.
    answerResult(replyWith([](Json& user) {
        user["cash"] = 0;
        user["char20003"] = {{"code", 20003}, {"level", 1}, {"exp", 0}, {"acc_level", 1}};
    }));
    EXPECT_TRUE(shown(*info.ownedGroup()));
    EXPECT_EQ(info.portrait()->figure().figureAction(), "standRight");
    EXPECT_FALSE(grey(*slot(20003).pc->display_obj()));
    // Owned but not current: the room's figure loses its grey and takes the unselected pose, since
    // unlocking does not choose the hero.
    EXPECT_EQ(slot(20003).pc->figure().figureAction(), "azit_unselect");
    EXPECT_EQ(ui.shown.back(), "styledpopup:Berserker awake.|9th hope to join the Berserker|77,95,255");
}

TEST_F(HideoutTest, ASecondYesWhileTheUnlockRunsSendsNothing) {
    // 900 diamonds would pay for three unlocks, so a shortage cannot be what stops the second Yes.
    // The first request gets no reply in this test and therefore still counts as running.
    player(2, 30, {{"cash", 900}});
    enter();
    AzitInfo& info = openInfo(20003);
    tap(*info.unlockButton());
    ui.pressYes();
    const std::size_t sent = requests();
    tap(*info.unlockButton());
    ui.pressYes();
    EXPECT_EQ(requests(), sent);
    EXPECT_EQ(ui.count("lack:dia"), 0);
}

TEST_F(HideoutTest, ASecondOkWhileTheChoiceRunsSendsNothing) {
    player();
    enter();
    AzitInfo& info = openInfo(20002);
    // No reply is fed after this tap, so the choice is still under way when OK is tapped again and
    // the window is still there to take the tap.
    tap(*info.okButton());
    const std::size_t sent = requests();
    EXPECT_EQ(lastFunction(), "setCurrentCharacter");
    tap(*info.okButton());
    EXPECT_EQ(requests(), sent);
}

TEST_F(HideoutTest, ChoosingAHeroClosesRedrawsAndClearsTheOtherScenes) {
    struct Case {
        int code;
        bool viaPaging;
    };
    // The second case chooses the hero who is current already: it opens 20002 and pages left once,
    // from page 2 to page 1. The player is loaded again at the start of each pass, so the first
    // choice does not carry over.
    for (const Case& c : {Case{20002, false}, Case{20001, true}}) {
        player();
        rt.scenes().gotoScene(kEquip);  // a hidden scene the choice removes
        frames();
        enter();
        // Set to 0 so that the 1 expected below can come only from the choice made in this pass.
        globals().eventPopupChecker = 0;
        AzitInfo& info = openInfo(c.viaPaging ? 20002 : c.code);
        if (c.viaPaging) tap(*info.leftArrow());
        tap(*info.okButton());
        ASSERT_EQ(lastFunction(), "setCurrentCharacter") << "the current hero is sent too";
        EXPECT_EQ(lastBody()["character"], c.code);
        // The backend's answer is imitated by copying the chosen hero's record into the current
        // character pointer. The room takes its new selection from this state.
        answerResult(replyWith([&c](Json& user) {
            Json hero = user["char" + std::to_string(c.code)];
            user["currentCharacterPointer"] = hero;
        }));
        EXPECT_FALSE(shown(*info.display_obj())) << c.code;
        EXPECT_EQ(rt.scenes().find(kEquip), nullptr);
        EXPECT_NE(rt.scenes().find(AzitScene::kName), nullptr) << "the hideout stays";
        EXPECT_EQ(globals().eventPopupChecker, 1);
        EXPECT_EQ(slot(c.code).pc->figure().figureAction(), "azit_select");
        EXPECT_TRUE(shown(*slot(c.code).selected));
        // Picks a hero who was not chosen: 20001 when 20002 is chosen, and 20002 when 20001 is.
        // That slot must offer its select button again.
        const int other = c.code == 20001 ? 20002 : 20001;
        EXPECT_EQ(slot(other).pc->figure().figureAction(), "azit_unselect");
        EXPECT_TRUE(shown(*slot(other).select));
        // Clears the visits recorded on the way here, such as the one to the equipment scene, so
        // the list holds just what the back key causes.
        entered.clear();
        pressBack();
        EXPECT_EQ(entered, std::vector<std::string>{std::string(kVillage) + " {}"}) << "one press to the village";
        // The hideout is hidden once the village is entered. Removing it makes the next pass build
        // a new scene and set azitScene again.
        rt.scenes().removeHidden();
    }
}

// The local backend charges what the window asks: every hero it sells for
// diamonds costs the window's price, so a player who can pay is not refused.
TEST(AzitUnlockPrice, TheLocalBackendChargesWhatTheWindowShows) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const auto rows = plat::readJsonFile(std::string(source) + "/devserver/data/tables/charbaseinfo.json");
    ASSERT_TRUE(rows && rows->is_array());
    int sold = 0;
    for (const Json& row : *rows) {
        // A row without openCash reads as 0 and is skipped like a hero who costs nothing.
        const double price = row.value("openCash", 0.0);
        if (price == 0) continue;  // owned from the start
        ++sold;
        EXPECT_EQ(price, kAzitUnlockPrice) << row["id"];
    }
    // Keeps the loop honest: with an empty table, or one where no row has a price, the comparison
    // above would not run at all and the test would pass.
    EXPECT_EQ(sold, 3);
}

}  // namespace
}  // namespace ov::test
