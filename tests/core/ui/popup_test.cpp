/*
 * Drives a popup through its request forms and checks its texts, its buttons and above all who
 * owns the back key. Back handlers form a stack: the fixture pushes a screen handler first, a
 * shown popup puts its own on top, and a shop window opened from it may push another. pressBack
 * runs the top handler, and callbacks, shops and the screen write to one shared log, so the log's
 * order shows who got the press. A correct close leaves the screen handler on top again, which
 * many tests prove with one more press.
 */
#include "core/ui/popup.h"
#include "core/globals.h"
#include "platform/display/bitmap_text.h"
#include "tests/core/ui_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

// Two shop windows and the bar that holds them.
struct Shop : ShopWindow {
    explicit Shop(std::vector<std::string>& into, std::string called) : log(into), name(std::move(called)) {}
    bool uiinitialized() const override { return built; }
    void initialize(AssetInfo* bar) override {
        built = true;
        log.push_back(name + " initialize " + (bar ? "bar" : "none"));
    }
    void show() override { log.push_back(name + " show"); }
    void refresh() override { log.push_back(name + " refresh"); }
    std::vector<std::string>& log;
    std::string name;
    bool built = false;
};

// Hands out three separate windows, so the name in a log line shows which one a shortage opened.
// They keep a reference to the test's log, which must outlive the bar.
struct Bar : AssetInfo {
    explicit Bar(std::vector<std::string>& log) : gold(log, "gold"), dia(log, "dia"), fate(log, "fate") {}
    ShopWindow* buyGoldFunc() override { return &gold; }
    ShopWindow* buyDiaFunc() override { return &dia; }
    ShopWindow* buyFateFunc() override { return &fate; }
    Shop gold, dia, fate;
};

class PopupTest : public testing::UiTest {
protected:
    void SetUp() override {
        // The font registry is shared by the whole process, so a font left by an earlier test is
        // kept and not registered twice.
        if (!plat::BitmapFonts::shared().has("shop_goldfont")) {
            plat::BmFont font;
            font.lineHeight = 20;
            for (char c : std::string("0123456789,")) {
                plat::BmGlyph g;
                g.id = static_cast<unsigned char>(c);
                g.width = 10;
                g.height = 20;
                g.xadvance = 11;
                font.glyphs[g.id] = g;
            }
            plat::BitmapFonts::shared().registerFont("shop_goldfont", font, {});
        }
        // Lies under whatever the popup pushes later; a press that logs "screen back" proves that
        // no handler is left above it.
        screenKey = globals().backKeys.push(BackHandler([this] { log.push_back("screen back"); }));
    }
    void open(int language = kLanguageKorean) {
        gateway.language = language;
        popup.initialize();
    }
    void back() { runtime.app().dispatchKey({"back", plat::KeyPhase::Up}); }
    void pressBack() {
        // A copy of the handler is taken because running it may remove the handler from the stack,
        // as a closing window does with its own scope. The ASSERT leaves just this helper, not the
        // calling test, if nothing is set.
        auto handler = globals().backKeys.top();
        ASSERT_TRUE(handler.isSet());
        handler.action()();
    }
    // An OK popup whose func logs "ok".
    void showSaved() {
        PopupRequest r;
        r.subjectText = "";
        r.mainText = "Saved.";
        r.func = [this] { log.push_back("ok"); };
        popup.showPopup(r);
    }
    Popup popup{context};
    std::vector<std::string> log;
    BackKeyScope screenKey;
};

TEST_F(PopupTest, OkClosedByTheBackKeyRunsFuncAndGivesTheKeyBack) {
    open();
    showSaved();
    EXPECT_TRUE(popup.display_obj()->isVisible());
    EXPECT_TRUE(popup.okButton()->isVisible());
    EXPECT_FALSE(popup.yesButton()->isVisible());
    EXPECT_DOUBLE_EQ(popup.subjectText()->y(), 238);
    pressBack();
    EXPECT_EQ(log, std::vector<std::string>{"ok"});
    EXPECT_FALSE(popup.display_obj()->isVisible());
    pressBack();
    EXPECT_EQ(log.back(), "screen back");
}

TEST_F(PopupTest, TheCallbackRunsAfterTheCloseWithTheScreensKeyBack) {
    open();
    PopupRequest r;
    r.subjectText = "Q";
    r.mainText = "?";
    r.yesFunc = [this] {
        // Records the state at the moment of the call. The popup has to be hidden and off the key
        // stack before yesFunc runs, or a callback that opens a window could have its key
        // disturbed by the rest of the close.
        log.push_back(std::string("yes, shown ") + (popup.isShown() ? "yes" : "no") + ", key " +
                      (globals().backKeys.top().owner() == &popup ? "popup" : "other"));
    };
    popup.showYesNoPopup(r);
    popup.onYes();
    EXPECT_EQ(log, std::vector<std::string>{"yes, shown no, key other"});
    pressBack();
    EXPECT_EQ(log.back(), "screen back");
}

// A shop window that takes the back key on show and gives it back on close.
struct KeyTakingShop : ShopWindow {
    explicit KeyTakingShop(std::vector<std::string>& into) : log(into) {}
    bool uiinitialized() const override { return true; }
    void initialize(AssetInfo*) override {}
    void show() override {
        // The key is taken during show, so the popup must have let go of its own by then. The
        // handler resets the very scope that registered it.
        backKey = globals().backKeys.push(BackHandler([this] {
            log.push_back("shop closed");
            backKey.reset();
        }));
    }
    void refresh() override {}
    std::vector<std::string>& log;
    BackKeyScope backKey;
};

struct OneShopBar : AssetInfo {
    explicit OneShopBar(std::vector<std::string>& log) : shop(log) {}
    ShopWindow* buyGoldFunc() override { return &shop; }
    ShopWindow* buyDiaFunc() override { return &shop; }
    ShopWindow* buyFateFunc() override { return &shop; }
    KeyTakingShop shop;
};

TEST_F(PopupTest, AShopOpenedFromAShortageOwnsTheKeyAndNoPressIsDead) {
    open();
    OneShopBar bar(log);
    popup.setAssetInfo(&bar);
    for (const char* kind : {"gold", "dia", "stamina"}) {
        SCOPED_TRACE(kind);
        log.clear();
        popup.showLackPopup(kind);
        popup.onYes();
        // Yes closes the popup and opens the shop. The first press belongs to the shop, the second
        // to the screen; a popup handler left between them would swallow a press, and the second
        // log would lack "screen back".
        pressBack();
        EXPECT_EQ(log, std::vector<std::string>{"shop closed"});
        pressBack();
        EXPECT_EQ(log, (std::vector<std::string>{"shop closed", "screen back"}));
    }
}

TEST_F(PopupTest, APopupHandlerPutBackAfterTheCloseForwardsThePress) {
    open();
    showSaved();
    // A window opened over the shown popup closes after it.
    BackKeyScope window = globals().backKeys.push(BackHandler([] {}));
    popup.onOk();
    // The popup closed while this window's handler was above its own, so removing the window may
    // uncover a handler of a popup no longer shown. One press must still get through to the
    // screen.
    window.reset();
    pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "screen back"}));
    EXPECT_FALSE(globals().backKeys.top().owner() == &popup);
}

TEST_F(PopupTest, ANestedRequestNeverLeadsBackToAClosedPopup) {
    open();
    PopupRequest first;
    first.subjectText = "first";
    first.mainText = "";
    first.noFunc = [this] { log.push_back("first no"); };
    popup.showYesNoPopup(first);
    PopupRequest second;
    second.subjectText = "second";
    second.mainText = "";
    second.func = [this] { log.push_back("second ok"); };
    popup.showPopup(second);
    // The second request replaces the first while the popup is shown. A key left over from the
    // first would log "first no" on the following press.
    pressBack();
    EXPECT_EQ(log, std::vector<std::string>{"second ok"});
    pressBack();
    EXPECT_EQ(log.back(), "screen back");
    EXPECT_EQ(std::count(log.begin(), log.end(), "first no"), 0);
}

TEST_F(PopupTest, ARequestFromTheClosingCallbackKeepsTheKey) {
    open();
    PopupRequest first;
    first.subjectText = "first";
    first.mainText = "";
    first.func = [this] {
        // Asks for the next popup from inside the close of the first. If hiding or giving back the
        // key came after the callback, the new popup would vanish or lose its key at once.
        PopupRequest next;
        next.subjectText = "next";
        next.mainText = "";
        next.func = [this] { log.push_back("next ok"); };
        popup.showPopup(next);
    };
    popup.showPopup(first);
    popup.onOk();
    EXPECT_TRUE(popup.isShown());
    pressBack();
    EXPECT_EQ(log, std::vector<std::string>{"next ok"});
    pressBack();
    EXPECT_EQ(log.back(), "screen back");
}

TEST_F(PopupTest, ShortagesOpenTheBarsShopWindows) {
    open();
    Bar bar(log);
    // Marked as built, so the log has no initialize for dia; gold below is not built and gets
    // initialize with the bar before show and refresh.
    bar.dia.built = true;
    popup.setAssetInfo(&bar);
    popup.showLackPopup("dia");
    EXPECT_EQ(popup.subjectText()->text(), "다이아가 부족합니다!");
    EXPECT_EQ(popup.mainText()->text(), "새로운 다이아를 구매하시겠습니까?");
    EXPECT_EQ(popup.display_obj()->parent(), &runtime.stage());
    EXPECT_EQ(runtime.stage().children().back(), popup.display_obj());
    popup.onYes();
    EXPECT_EQ(log, (std::vector<std::string>{"dia show", "dia refresh"}));
    log.clear();
    popup.showLackPopup("gold");
    popup.onYes();
    EXPECT_EQ(log, (std::vector<std::string>{"gold initialize bar", "gold show", "gold refresh"}));
    log.clear();
    popup.showLackPopup("stamina");
    pressBack();  // No
    EXPECT_TRUE(log.empty());
    pressBack();
    EXPECT_EQ(log, std::vector<std::string>{"screen back"});
}

// One expected result: form selects the show method and, for a shortage, is also its argument;
// yesNo false means the single OK button.
struct FormCase {
    int language;
    std::string form;
    std::string subject, main;
    bool yesNo;
    double subjectY;
};

TEST_F(PopupTest, EveryFormsTextsInBothLanguages) {
    const std::vector<FormCase> cases = {
        {1, "gold", "골드가 부족합니다!", "새로운 골드를 구매하시겠습니까?", true, 229},
        {2, "gold", "Not enough Gold", "Purchase more Gold?", true, 229},
        {1, "stamina", "운명이 부족합니다!", "새로운 운명을 구매하시겠습니까?", true, 229},
        {2, "dia", "Not enough Diamond", "Do you want to purchase Diamond?", true, 229},
        {1, "stone", "강화석 부족", "강화석이 부족합니다.", false, 229},
        {2, "stone", "Not enough Stones", "You do not have enough\nenhancement stones.", false, 229},
        {1, "buyCount", "이용횟수가 부족합니다.", "오늘 구매할 수 있는 횟수를\n모두 사용하였습니다.", false, 229},
        {2, "buyCount", "You can not enter today", "You have used all of\ntoday's purchases.", false, 229},
        {1, "reset", "오늘의 입장 횟수를 모두\n사용하였습니다.", " 1000개를 사용하여 \n입장 횟수를 회복하시겠습니까?",
         true, 238},
        {2, "reset", "You can not enter today", " 1000 : Would you like to\nrestore entry count?", true, 238},
        {1, "diary", "봉인된 다이어리!!", " 50개를 사용하여 \n다이어리에 걸린 봉인을 해제하시겠습니까?", true, 229},
        {2, "diary", "Sealed Diary!!", "Would you like to unlock the diary\nwith 50 diamonds?", true, 229},
        {1, "money", "판매", "획득할 수 있습니다. \n 정말로 판매하시겠습니까?", true, 229},
        {2, "money", "Sell", "You can earn gold.\nDo you really want to Sell it?", true, 229},
    };
    for (const FormCase& c : cases) {
        Popup p{context};
        gateway.language = c.language;
        p.initialize();
        PopupRequest r;
        if (c.form == "reset") {
            // The count appears inside the text: 1000 gives " 1000 : Would you like to" in
            // English, leading space included.
            r.useCount = 1000;
            p.showResetStagePopup(r);
            EXPECT_TRUE(p.diaIcon()->isVisible());
        } else if (c.form == "diary") {
            r.useCount = 50;
            p.showDiaryOpenPopup(r);
            EXPECT_DOUBLE_EQ(p.diaIcon()->x(), 372);
        } else if (c.form == "money") {
            r.amount = 12500;
            r.subjectText = c.subject;
            p.showMoneyPopup(r);
            EXPECT_TRUE(p.goldLine()->isVisible());
        } else {
            p.showLackPopup(c.form);
        }
        SCOPED_TRACE(c.form + " " + std::to_string(c.language));
        EXPECT_EQ(p.subjectText()->text(), c.subject);
        EXPECT_EQ(p.mainText()->text(), c.main);
        EXPECT_EQ(p.yesButton()->isVisible(), c.yesNo);
        EXPECT_EQ(p.okButton()->isVisible(), !c.yesNo);
        EXPECT_DOUBLE_EQ(p.subjectText()->y(), c.subjectY);
        p.off();
        // off must hide the extras of the reset, diary and sale forms; on a popup that is reused
        // they would otherwise stay for a form that has none.
        EXPECT_FALSE(p.diaIcon()->isVisible());
        EXPECT_FALSE(p.goldLine()->isVisible());
        p.removeAll();
    }
}

TEST_F(PopupTest, OnlyTheYesNoFormSetsTheSubjectColour) {
    open();
    PopupRequest coloured;
    coloured.subjectText = "Buy?";
    coloured.mainText = "";
    coloured.subjectColor = std::array<int, 3>{77, 95, 255};
    popup.showYesNoPopup(coloured);
    PopupRequest ok;
    ok.subjectText = "Done";
    ok.mainText = "";
    popup.showPopup(ok);
    // The OK form leaves the colour alone, so the one from the request before is still there.
    EXPECT_EQ(popup.subjectText()->fillColor(), plat::Color::rgb255(77, 95, 255));
    PopupRequest plain = coloured;
    // Without a colour the yes/no form sets white and does not keep the old one.
    plain.subjectColor.reset();
    popup.showYesNoPopup(plain);
    EXPECT_EQ(popup.subjectText()->fillColor(), plat::Color::rgb255(255, 255, 255));
}

TEST_F(PopupTest, TheRecordFormPlacesTheMainTextAndTheTextFormKeepsTheAnchor) {
    open();
    PopupRequest placed;
    placed.subjectText = "";
    placed.mainText = "left";
    placed.mainTextPlace = MainTextPlace{0, 300, 280};
    popup.showPopup(placed);
    EXPECT_DOUBLE_EQ(popup.mainText()->anchorX(), 0);
    EXPECT_DOUBLE_EQ(popup.mainText()->x(), 300);
    PopupRequest plain;
    plain.subjectText = "";
    plain.mainText = "again";
    popup.showPopup(plain);
    // The anchor of 0 stays from the placed request, while x and y take the text form's own 282
    // and 312.
    EXPECT_DOUBLE_EQ(popup.mainText()->anchorX(), 0);
    EXPECT_DOUBLE_EQ(popup.mainText()->x(), 282);
    EXPECT_DOUBLE_EQ(popup.mainText()->y(), 312);
}

TEST_F(PopupTest, TheSaleLineIsCentredOnItsPlace) {
    open();
    PopupRequest r;
    r.subjectText = "";
    r.amount = 1234567;
    popup.showMoneyPopup(r);
    plat::Bounds line = popup.goldLine()->contentBounds();
    // Averaging opposite edges gives the centre, so the check does not depend on how wide 1234567
    // comes out in this font.
    EXPECT_NEAR((line.xMin + line.xMax) / 2, 470, 0.5);
    EXPECT_NEAR((line.yMin + line.yMax) / 2, 270, 0.5);
}

}  // namespace
}  // namespace ov
