/*
 * Builds one panel and refits it for each kind of question. Every show method goes through
 * present, which sets the buttons, stores the callbacks and takes the back key, and then fills in
 * the main text and any icon. A button or the back key ends in close, which hides the popup before
 * running the chosen callback. initialize must come before any show method, since they use its
 * widgets and its text table.
 */
#include "core/ui/popup.h"

#include "core/functions.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "platform/display/bitmap_text.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/regular_file.h"

namespace ov {

namespace {

// Read by position through text, counting from 1, so the order is fixed and must match the English
// table entry for entry. Texts 12 and 14 hold the %s that takes a price.
const std::vector<std::string> kKorean = {
    "골드가 부족합니다!",
    "새로운 골드를 구매하시겠습니까?",
    "다이아가 부족합니다!",
    "새로운 다이아를 구매하시겠습니까?",
    "운명이 부족합니다!",
    "새로운 운명을 구매하시겠습니까?",
    "강화석 부족",
    "강화석이 부족합니다.",
    "이용횟수가 부족합니다.",
    "획득할 수 있습니다. \n 정말로 판매하시겠습니까?",
    "오늘의 입장 횟수를 모두\n사용하였습니다.",
    " %s개를 사용하여 \n입장 횟수를 회복하시겠습니까?",
    "봉인된 다이어리!!",
    " %s개를 사용하여 \n다이어리에 걸린 봉인을 해제하시겠습니까?",
    "오늘 구매할 수 있는 횟수를\n모두 사용하였습니다.",
};

const std::vector<std::string> kEnglish = {
    "Not enough Gold",
    "Purchase more Gold?",
    "Not enough Diamond",
    "Do you want to purchase Diamond?",
    "Not enough Fate",
    "Purchase more Fate?",
    "Not enough Stones",
    "You do not have enough\nenhancement stones.",
    "You can not enter today",
    "You can earn gold.\nDo you really want to Sell it?",
    "You can not enter today",
    " %s : Would you like to\nrestore entry count?",
    "Sealed Diary!!",
    "Would you like to unlock the diary\nwith %s diamonds?",
    "You have used all of\ntoday's purchases.",
};

// The buyCount shortage's main text, kept after the 14 numbered texts.
constexpr int kBuyCountMain = 15;

constexpr double kSubjectX = 282;
constexpr double kSubjectYHigh = 229, kSubjectYLow = 238;
constexpr double kButtonY = 401;

// Replaces the first %s only; a text without one comes back unchanged. A count printed as 30 turns
// "with %s diamonds?" into "with 30 diamonds?".
std::string withCount(std::string text, double count) {
    auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, plat::numberToText(count));
    return text;
}

}  // namespace

Popup::Popup(GameContext& context) : UIBase(context, {"images/ui/common.png", "imageAtlases.common", true}) {}

// number runs from 1 to 15, and initialize must have chosen the table; text 1 is index 0.
const std::string& Popup::text(int number) const { return (*texts_)[static_cast<std::size_t>(number - 1)]; }

void Popup::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    // Any language but English gets the Korean table. The pointer is set once, so a later language
    // change does not reach this popup.
    texts_ = context().gateway().getLanguage() == kLanguageEnglish ? &kEnglish : &kKorean;
    const std::string fnt = context().resourceDirectory() + "/shop_goldfont.fnt";
    // The font registry is shared, so the font is registered only if nobody has done so yet and
    // its file is there.
    if (!plat::BitmapFonts::shared().has("shop_goldfont") && plat::isRegularFile(fnt)) {
        plat::BitmapFonts::shared().registerFont("shop_goldfont", fnt);
    }

    newBlackBg();
    auto panel = newImage("bg_popup");
    panel->setPosition(480, 320);
    panel->setScale(2, 2);

    const std::string font = context().mainFont();
    subjectText_ = newText({"", kSubjectX, kSubjectYLow, 400, 0, font, 25, plat::TextAlign::Center, std::nullopt});
    // With the anchor at the left edge, the 400 wide box runs from 282 to 682, and its centred
    // text falls around 482, close to the panel's middle at 480.
    subjectText_->setAnchorX(0);
    mainText_ = newText({"", 282, 312, 400, 0, font, 22, plat::TextAlign::Center, std::nullopt});
    mainText_->setAnchorX(0);

    okButton_ = newButton({"btn_check_out", "btn_check_press", [this] { onOk(); }, {}});
    okButton_->setPosition(470, kButtonY);
    yesButton_ = newButton({"btn_yes_out", "btn_yes_press", [this] { onYes(); }, {}});
    yesButton_->setPosition(368, kButtonY);
    noButton_ = newButton({"btn_no_out", "btn_no_press", [this] { onNo(); }, {}});
    noButton_->setPosition(572, kButtonY);

    // The gold line is icon, amount and particle in one group, so it can be centred and hidden as
    // a whole. The amount is missing here because layoutGoldLine makes it anew for each request.
    gold_topGroup_ = newGroup();
    goldIcon_ = newImage("icon_gold");
    gold_topGroup_->insert(goldIcon_);
    particle_ = newText({"를", 0, 0, 0, 0, font, 22, plat::TextAlign::Left, std::nullopt});
    particle_->setAnchorX(0);
    gold_topGroup_->insert(particle_);
    gold_topGroup_->setVisible(false);

    diaIcon_ = newImage("icon_dia");
    diaIcon_->setVisible(false);
    UIBase::hide();
}

// The part all forms share. It takes the request over by move, so callers copy out whatever they
// need afterwards before calling it.
void Popup::present(Buttons buttons, PopupRequest request, double subjectY) {
    display_obj()->toFront();
    UIBase::show();
    const bool yesNo = buttons == Buttons::YesNo;
    okButton_->setVisible(!yesNo);
    yesButton_->setVisible(yesNo);
    noButton_->setVisible(yesNo);

    // All three are replaced, even by empty functions, so no callback of an earlier request can
    // run for this one.
    yesFunction_ = std::move(request.yesFunc);
    noFunction_ = std::move(request.noFunc);
    offFunction_ = std::move(request.func);

    subjectText_->setText(request.subjectText);
    subjectText_->setPosition(kSubjectX, subjectY);

    // A request made while a popup shows takes the place of the first one's
    // handler, so closing never leads back to a closed popup's buttons.
    backAction_ = yesNo ? std::function<void()>([this] { onNo(); }) : std::function<void()>([this] { onOk(); });
    // The handler holds a watch on alive_, so a copy run after the popup is destroyed does not
    // touch it.
    backKey_ = context().state().backKeys.push(BackHandler(
        [this, alive = alive_.watch()] {
            if (alive) onBack();
        },
        this));
    shown_ = true;
    context().runtime().recorder().record("popup", request.subjectText);
}

// Without a place, the text returns to the position initialize gave it.
void Popup::setMain(const std::string& text, const std::optional<MainTextPlace>& place) {
    mainText_->setText(text);
    if (place) {
        mainText_->setAnchorX(place->anchorX);
        mainText_->setPosition(place->x, place->y);
    } else {
        mainText_->setPosition(282, 312);
    }
}

void Popup::showPopup(PopupRequest request) {
    std::string main = request.mainText;
    auto place = request.mainTextPlace;
    present(Buttons::Ok, std::move(request), kSubjectYLow);
    setMain(main, place);
}

void Popup::showYesNoPopup(PopupRequest request) {
    std::string main = request.mainText;
    auto place = request.mainTextPlace;
    // Read before the request is moved away; a request without a colour gets a white subject.
    auto color = request.subjectColor.value_or(std::array<int, 3>{255, 255, 255});
    present(Buttons::YesNo, std::move(request), kSubjectYHigh);
    subjectText_->setFillColor(plat::Color::rgb255(color[0], color[1], color[2]));
    setMain(main, place);
}

// Looks the kind up in a table of text numbers and shop getters. "dia" shows texts 3 and 4 with
// Yes and No, and Yes opens the diamond shop; "stone" has no shop, so it shows 7 and 8 with OK
// alone. An unknown kind shows nothing.
void Popup::showLackPopup(const std::string& kind) {
    struct Kind {
        const char* name;
        int subject, main;
        ShopWindow* (AssetInfo::*shop)();
    };
    static const Kind kinds[] = {
        {"gold", 1, 2, &AssetInfo::buyGoldFunc},    {"dia", 3, 4, &AssetInfo::buyDiaFunc},
        {"stamina", 5, 6, &AssetInfo::buyFateFunc}, {"stone", 7, 8, nullptr},
        {"buyCount", 9, kBuyCountMain, nullptr},
    };
    for (const Kind& k : kinds) {
        if (kind != k.name) continue;
        PopupRequest request;
        request.subjectText = text(k.subject);
        // Only the getter is captured, so the shop is looked up when Yes is pressed, on the bar
        // set at that moment.
        if (k.shop) request.yesFunc = [this, shop = k.shop] { showShop(shop); };
        present(k.shop ? Buttons::YesNo : Buttons::Ok, std::move(request), kSubjectYHigh);
        // The shortage stands above every scene.
        context().runtime().stage().insert(display_obj());
        setMain(text(k.main), std::nullopt);
        return;
    }
}

// Runs as the Yes callback, when the popup is already hidden. With no bar, or no shop from it,
// nothing opens. A shop is initialized on first use, which must precede show and refresh.
void Popup::showShop(ShopWindow* (AssetInfo::*which)()) {
    if (!assetInfo_) return;
    ShopWindow* shop = (assetInfo_->*which)();
    if (!shop) return;
    if (!shop->uiinitialized()) shop->initialize(assetInfo_);
    shop->show();
    shop->refresh();
}

// The subject comes from the request but the main text is always number 10; the amount goes on the
// separate gold line.
void Popup::showMoneyPopup(PopupRequest request) {
    double amount = request.amount;
    present(Buttons::YesNo, std::move(request), kSubjectYHigh);
    setMain(text(10), std::nullopt);
    layoutGoldLine(amount);
}

void Popup::layoutGoldLine(double amount) {
    // The digits are a new object for each amount, so the previous ones must leave the group or
    // they would overlap and widen its bounds.
    if (goldAmount_) goldAmount_->removeSelf();
    auto digits = newCandyText("shop_goldfont", comma_value(amount));
    goldAmount_ = digits;
    digits->setAnchorX(0);
    gold_topGroup_->insert(digits);
    goldIcon_->setPosition(0, 0);
    digits->setPosition(goldIcon_->x() + 17, 0);
    particle_->setPosition(digits->x() + digits->contentWidth() + 5, 0);
    // Measured only after all three parts are placed, as the digits' width moves the particle. If
    // the line spans x from -10 to 110, its middle is 50, and the group goes to 420 so that the
    // line centres on 470.
    plat::Bounds line = gold_topGroup_->localBounds();
    gold_topGroup_->setPosition(470 - (line.xMin + line.xMax) / 2, 270 - (line.yMin + line.yMax) / 2);
    gold_topGroup_->setVisible(true);
}

void Popup::showResetStagePopup(PopupRequest request) {
    showDiamondPricePopup(std::move(request), 11, 12, kSubjectYLow);
}

void Popup::showDiaryOpenPopup(PopupRequest request) {
    showDiamondPricePopup(std::move(request), 13, 14, kSubjectYHigh);
}

// The request's own subject and main text are not used; both come from the table by number. The
// count is read before the request is moved away.
void Popup::showDiamondPricePopup(PopupRequest request, int subjectText, int mainText, double subjectY) {
    double count = request.useCount;
    request.subjectText = text(subjectText);
    present(Buttons::YesNo, std::move(request), subjectY);
    setMain(withCount(text(mainText), count), std::nullopt);
    diaIcon_->setPosition(372, 292);
    diaIcon_->setVisible(true);
}

void Popup::off() {
    if (!uiinitialized()) return;
    gold_topGroup_->setVisible(false);
    diaIcon_->setVisible(false);
    UIBase::hide();
    // onBack checks this flag, so it goes down along with the display.
    shown_ = false;
    // A hidden popup holds the key no more.
    backKey_.reset();
}

void Popup::close(const std::function<void()>& callback) {
    // off gives the key back before the callback runs, so a window the
    // callback opens (a shop after a shortage) goes over the screen's handler,
    // not ours: its close then leads straight back to the screen.
    off();
    // A copy: the callback may make the next request and replace it.
    if (auto run = callback) run();
}

void Popup::stop() {
    UIBase::stop();
    // Also needed here, because the popup can be stopped while still shown, without off having
    // run.
    backKey_.reset();
}

// A callback the request left empty is skipped in close, so the button then just closes the popup.
void Popup::onOk() { close(offFunction_); }
void Popup::onYes() { close(yesFunction_); }
void Popup::onNo() { close(noFunction_); }

void Popup::onBack() {
    // Only a shown popup holds the key; a copy of its handler kept elsewhere does nothing.
    if (!shown_) return;
    // A copy, because the action can lead to a callback that shows another popup, and present
    // would replace backAction_ while it is still running.
    auto action = backAction_;
    action();
}

}  // namespace ov
