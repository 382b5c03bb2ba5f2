/*
 * Checks the success pop-up and the evolve effect by themselves, without the upgrade panel. One
 * pop-up is initialized per test and often shown twice, to prove that nothing from the first
 * showing is left in the second. The effect is driven by the virtual clock, and counters tell how
 * often its callbacks ran.
 */
#include "growth/upgrade/fortifysuccesspopup.h"

#include "core/globals.h"
#include "growth/upgrade/evolveeff.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "tests/growth/equip_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

class SuccessPopupTest : public EquipTest {
protected:
    SuccessPopupTest() {
        loadBag(Json::array({item("plain", 31999, 2, 3, 0), item("gold", 31999, 5, 2, 6), item("fire", 33002, 2, 0, 2),
                             item("orv", 31998, 8, 13, 1, 4)}));
        popup.initialize();
    }
    Json record(const std::string& id) { return *net->inventory().getItemByIDX(id); }
    FortifySuccessPopup popup{*context, *net};
};

TEST_F(SuccessPopupTest, TheNameLineTakesItsQualityWordAndColour) {
    struct Case {
        const char* id;
        const char* line;
        plat::Color colour;
    };
    // Quality 0 puts no word before the name, while quality 6 does.
    for (const Case& c : {Case{"plain", "공용 검 [C]", plat::Color::rgb255(146, 146, 146)},
                          Case{"gold", "Sabreth의 공용 검 [S]", plat::Color::rgb255(255, 227, 97)}}) {
        SCOPED_TRACE(c.id);
        const Json r = record(c.id);
        popup.showPopup(&r, "fortify");
        EXPECT_EQ(popup.nameText()->text(), c.line);
        EXPECT_EQ(popup.nameText()->fillColor(), c.colour);
        popup.onBack();
    }
}

TEST_F(SuccessPopupTest, AnItemWithoutElementHidesTheIconShownBefore) {
    const Json fire = record("fire"), plain = record("plain");
    popup.showPopup(&fire, "fortify");
    EXPECT_TRUE(popup.elementIcon()->isVisible());
    // Shown again without closing, so the icon from the fire item has to be hidden explicitly.
    popup.showPopup(&plain, "evolve");
    EXPECT_FALSE(popup.elementIcon()->isVisible());
    EXPECT_EQ(popup.badge()->text(), "+3");
}

TEST_F(SuccessPopupTest, ATranscendShowsTheCapAndALaterFortifyItsStatsAgain) {
    const Json orv = record("orv");
    popup.showPopup(&orv, "transcend");
    EXPECT_TRUE(popup.transcendText()->isVisible());
    // The cap of 13 plus 4 transcend levels makes 17.
    EXPECT_EQ(popup.transcendText()->text(), "최대 강화레벨이 \n17레벨이 되었습니다!");
    EXPECT_EQ(popup.shownLines(), 0);
    popup.onBack();
    popup.showPopup(&orv, "fortify");
    EXPECT_FALSE(popup.transcendText()->isVisible());
    EXPECT_GT(popup.shownLines(), 0);
    EXPECT_LE(popup.shownLines(), FortifySuccessPopup::kShownLines);
    EXPECT_EQ(transcendCapText(33, true), "Maximum Upgrade level\nexpanded to 33 level!");
}

TEST_F(SuccessPopupTest, TheBackKeyClosesItAndGoesBackToTheHandlerItFound) {
    int before = 0;
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&before] { ++before; }));
    const Json r = record("plain");
    popup.showPopup(&r, "fortify");
    // If it saved its own handler as the one to return to, the second press below would come back
    // to the closed pop-up and before would stay 0.
    popup.showPopup(&r, "evolve");  // a second opening keeps the first handler
    ASSERT_EQ(globals().backKeys.top().owner(), &popup);
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_FALSE(popup.isOpen());
    ASSERT_TRUE(globals().backKeys.top().action());
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_EQ(before, 1);
}

TEST_F(SuccessPopupTest, TheEvolveEffectRunsAfterOnceUnderTheFlash) {
    EvolveEff effect(*context, *net);
    effect.initialize();
    int after = 0, ended = 0;
    effect.show(
        31999, [&] { ++after; }, [&] { ++ended; });
    // The first callback falls between 2450 and 2550 ms. The second has run by 3550 ms, when the
    // effect has also hidden itself.
    rt.app().advanceMs(2450);
    EXPECT_EQ(after, 0);
    rt.app().advanceMs(100);
    EXPECT_EQ(after, 1);
    rt.app().advanceMs(1000);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(effect.display_obj()->isVisible());
    // Stopped before its flash, nothing fires any more.
    effect.show(31999, [&] { ++after; });
    effect.removeAll();
    // Well past the moment the callback would have run, so a timer that removeAll missed would
    // raise the count to 2.
    rt.app().advanceMs(3000);
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace ov::testing
