/*
 * Drives the equipment shop's pop-up with touches and prepared server replies, and checks what it
 * sends, shows and leaves behind. A test first sets cash, event flags, language or bag and then
 * calls open, which builds a fresh pop-up from that state. press taps a buy button, callsTo counts
 * the requests recorded in http.sent, and answerResult plays the server's part, after which the
 * pop-up's own overlay reveals the items. Time moves when a test advances the runtime's clock, so
 * blinking and reveals can be checked at chosen moments.
 */
#include "growth/shop/equippopup.h"

#include "core/globals.h"
#include "growth/shop/gachapopup.h"
#include "online/gateway/module_network.h"
#include "online/records/visitmarks.h"
#include "platform/runtime/runtime.h"
#include "tests/growth/shop/shop_fixture.h"
#include "tests/online/online_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

using plat::Json;

class EquipPopupTest : public ShopTest {
protected:
    EquipPopupTest() {
        loadBag(swords(3));
        // Pushed before the pop-up takes the key, so it must be on top again after the close. The
        // address of shopOwner identifies it.
        screenKey = globals().backKeys.push(BackHandler([this] { ++shopBacks; }, &shopOwner));
    }
    // The pop-up reads its tables when it is made.
    EquipPopup& open() {
        // A further call replaces the earlier pop-up, so a reference returned before it is no
        // longer valid.
        popup = std::make_unique<EquipPopup>(*context, *net);
        popup->initialize();
        popup->showPopup();
        return *popup;
    }
    void press(plat::Button& button) {
        touch(plat::TouchPhase::Began, button.x(), button.y());
        touch(plat::TouchPhase::Ended, button.x(), button.y());
    }
    int callsTo(const std::string& function) const {
        int n = 0;
        // Adds one for each URL that contains the name. The count runs since http.sent was last
        // cleared, so tests clear it between cases.
        for (const auto& sent : http.sent) n += sent.request.url.find("/functions/" + function) != std::string::npos;
        return n;
    }

    // The whole state a box reply carries: the three swords and the new item.
    static Json stateWith(const Json& added) {
        Json data = test::sampleUserData();
        Json& user = data["user"];
        user["char20001"].erase("equipSlot1");
        // This is a copy, so the slot has to be erased first or the current character would still
        // wear the sword.
        user["currentCharacterPointer"] = user["char20001"];
        user["cash"] = 900;
        data["equipment"] = swords(3);
        data["equipment"].push_back(added);
        return data;
    }

    std::unique_ptr<EquipPopup> popup;
    int shopOwner = 0, shopBacks = 0;
    BackKeyScope screenKey;
};

TEST_F(EquipPopupTest, EachButtonBuysItsProduct) {
    setCash(10000);
    EquipPopup& shown = open();
    // Upper buttons send products 1 to 3 and lower ones 4 to 6: box 2 gives 2, then 5. All six
    // cost 2100 together, well within the cash.
    for (int box = 1; box <= 3; ++box) {
        for (const bool lower : {false, true}) {
            SCOPED_TRACE(std::to_string(box) + (lower ? " lower" : " upper"));
            press(shown.buyButton(box, lower));
            ASSERT_EQ(callsTo("randomBox_high"), 1);
            EXPECT_EQ(lastBody()["productId"], lower ? box + 3 : box);
            answerResult({{"items", Json::array()}});
            // Ends any opening the reply started, so no overlay is left up when the next button is
            // pressed.
            shown.gachaPopup().stop();
            http.sent.clear();
        }
    }
}

TEST_F(EquipPopupTest, OnlyAnExactTRUELightsAnEventMark) {
    setEventFlags({{"gacha1", "true"}, {"gacha2", "TRUE"}, {"gacha3", "FALSE"}});
    EquipPopup& shown = open();
    EXPECT_FALSE(shown.eventIcons()[0]->isVisible());
    EXPECT_TRUE(shown.eventIcons()[1]->isVisible());
    EXPECT_FALSE(shown.eventIcons()[2]->isVisible());
}

TEST_F(EquipPopupTest, TheMarksBlinkOnEveryOpeningAndStopWhenClosed) {
    setEventFlags({{"gacha2", "TRUE"}});
    EquipPopup& shown = open();
    const auto& mark = shown.eventIcons()[1];
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_DOUBLE_EQ(mark->alpha(), 1);
        // Half of a fade of about 1000 ms. At 1020 ms the mark is bright again, so it jumps back
        // to full instead of fading in.
        rt.app().advanceMs(500);
        EXPECT_NEAR(mark->alpha(), 0.5, 0.05);
        rt.app().advanceMs(520);
        EXPECT_GT(mark->alpha(), 0.9) << "each repeat starts at full opacity";
        shown.onX();
        const double closed = mark->alpha();
        rt.app().advanceMs(300);
        EXPECT_DOUBLE_EQ(mark->alpha(), closed) << "no equippopup tween after the close";
        shown.showPopup();
    }
}

TEST_F(EquipPopupTest, TheBagMustHoldTheBoxes) {
    setCash(10000);
    struct Case {
        double capacity;  // three swords in the bag
        bool sent;
    };
    // The lower button buys ten items. Capacity 12 leaves 9 places beside the three swords and is
    // refused; 13 leaves exactly 10.
    for (const Case c : {Case{12, false}, Case{13, true}}) {
        SCOPED_TRACE(c.capacity);
        loadBag(swords(3), Json::object(), Json::object(), c.capacity);
        EquipPopup& shown = open();
        ui.shown.clear();
        press(shown.buyButton(1, true));
        EXPECT_EQ(callsTo("randomBox_high"), c.sent ? 1 : 0);
        EXPECT_EQ(!ui.shown.empty() && ui.shown.back().find("가방이 가득 찼습니다!") != std::string::npos, !c.sent);
        http.sent.clear();
    }
}

TEST_F(EquipPopupTest, DiamondsEqualToThePriceAreEnough) {
    // Product 2 costs 200, so 199 sends nothing and 200 is just enough.
    for (const double cash : {199.0, 200.0}) {
        SCOPED_TRACE(cash);
        setCash(cash);
        EquipPopup& shown = open();
        press(shown.buyButton(2, false));
        EXPECT_EQ(callsTo("randomBox_high"), cash >= 200 ? 1 : 0);
        http.sent.clear();
    }
}

TEST_F(EquipPopupTest, ABoughtBoxRevealsTheReplysItemsInTheDiamondBox) {
    setCash(1000);
    EquipPopup& shown = open();
    press(shown.buyButton(1, false));
    ASSERT_EQ(callsTo("randomBox_high"), 1);
    // The ids name items in the state of the same reply, so new1 must be in both for the reveal to
    // find it.
    answerResult({{"user", stateWith(item("new1", 31999, 4))}, {"items", Json::array({"new1"})}});
    GachaPopup& overlay = shown.gachaPopup();
    EXPECT_TRUE(overlay.isShown());
    EXPECT_EQ(overlay.box().skeleton().skin()->name(), "diaslotbox");
    // Just past the first reveal, due at 2200 ms; the close follows 2000 ms after it.
    rt.app().advanceMs(2220);
    EXPECT_EQ(overlay.sheet()->frame(overlay.gradeIcon()->sheetFrame()).name, "icon_a_grade_result");
    rt.app().advanceMs(2000);
    EXPECT_FALSE(overlay.isShown());
    EXPECT_TRUE(shown.isOpen()) << "the pop-up stays for more";
}

TEST_F(EquipPopupTest, OpeningMarksTheVisitAndTheBackKeyClosesIt) {
    EXPECT_FALSE(VisitMarks(*net).getIfBeen(EquipPopup::kVisitKey));
    EquipPopup& shown = open();
    EXPECT_TRUE(VisitMarks(*net).getIfBeen(EquipPopup::kVisitKey));
    // The action runs from a temporary copy, which lasts to the end of the statement although
    // closing takes the handler off the stack.
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_FALSE(shown.isOpen());
    EXPECT_EQ(globals().backKeys.top().owner(), &shopOwner);
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_EQ(shopBacks, 1);
}

TEST_F(EquipPopupTest, TheOddsPageFollowsTheLanguageAtLoading) {
    EXPECT_EQ(open().oddsUrl(), rt.settings().text("equipShop.oddsUrl"));
    setLanguage(kLanguageEnglish);
    EXPECT_EQ(open().oddsUrl(), rt.settings().text("equipShop.oddsUrl_eng"));
    // Shows that the two addresses differ; otherwise the checks above would pass whatever the
    // language.
    EXPECT_NE(popup->oddsUrl(), rt.settings().text("equipShop.oddsUrl"));
}

}  // namespace
}  // namespace ov::testing
