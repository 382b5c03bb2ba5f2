#include "screens/shop/buygold.h"

#include <cmath>

#include "core/functions.h"
#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "platform/display/bitmap_text.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;
using plat::TweenProperty;

namespace {

const SheetFields kGoldPopupSheet{"images/ui/goldpopup/goldpopup.png", "imageAtlases.goldpopup", false};

// The two tables below fill these fields by position, so a new field needs its string at the same
// place in both of them.
struct GoldTexts {
    const char* title;
    const char* countOpening;
    const char* description;
    const char* allUsed;
    const char* multiTitle;
    const char* multiDia;
    const char* multiGold;
    const char* lineDia;
    const char* lineGold;
};
const GoldTexts kKorean{"황금의 연금술",
                        "(오늘 이용 가능",
                        "다이아를 대량의 골드로 교환합니다.",
                        "오늘 이용 횟수 모두 사용.",
                        "10회 연속 사용",
                        "소비 필요",
                        "최소 획득",
                        "사용",
                        "획득"};
const GoldTexts kEnglish{"Alchemy of gold",
                         "(Today's chances",
                         "Exchange diamonds with more gold.",
                         "Used all the chances for today.",
                         "Create 10 times",
                         "Used",
                         "Minimum",
                         "Used",
                         "Get"};

const plat::Color kLeftColor = plat::Color::rgb255(107, 149, 255);
const plat::Color kNoneLeftColor = plat::Color::rgb255(255, 0, 0);
constexpr double kBigX = 480, kBigY = 300;

// The sheet has frames for these four factors, so 5 gives "textimg_multiply5". Another value, such
// as 4, gives an empty string, which addHistory takes as no picture.
std::string multiplierFrame(double multiple) {
    for (int known : {2, 3, 5, 10})
        if (multiple == known) return "textimg_multiply" + std::to_string(known);
    return "";
}

// A number of a result line; its font is registered by the window's own numbers.
std::shared_ptr<plat::BitmapText> addNumber(plat::Group& parent, const std::string& font, const std::string& text,
                                            double x, double y) {
    auto number = std::make_shared<plat::BitmapText>(font, text);
    number->setPosition(x, y);
    parent.insert(number);
    return number;
}

}  // namespace

BuyGold::BuyGold(GameContext& context, ModuleNetwork& network)
    : ShopWindowBase(context, kGoldPopupSheet),
      network_(network),
      rows_(network.tableRows("json_buygoldinfo")) {}

// Builds the window once; a repeated call returns at the guard. Pieces inserted later are drawn
// over earlier ones, and the window is hidden at the end until show opens it.
void BuyGold::initialize() {
    if (uiinitialized()) return;
    ShopWindowBase::initialize();
    const GoldTexts& t = network_.getLanguage() == kLanguageEnglish ? kEnglish : kKorean;
    const std::string& font = context().mainFont();
    auto& root = *display_obj();
    Pieces& p = pieces_;

    newBlackBg();
    newImage("bg_goldpopup")->setPosition(480, 320);
    addLabel(root, t.title, {font, 28}, 480, 90);
    auto opening = addLabel(root, t.countOpening, {font, 20}, 475, 130);
    // Three labels form one line: this one ends at x 475, the count is centred on 500 and the
    // maximum starts at 525. The count can then change width without moving its neighbours.
    opening->setAnchorX(1);
    p.canBuyGoldText = addLabel(root, "", {font, 20, kLeftColor}, 500, 130);
    p.maxCanBuyGoldText = addLabel(root, fillText("/%s)", {std::to_string(kUsesPerDay)}), {font, 20}, 525, 130);
    p.maxCanBuyGoldText->setAnchorX(0);
    addLabel(root, t.description, {font, 18}, 480, 165);
    p.used = addLabel(root, t.allUsed, {font, 22, plat::Color::rgb255(255, 120, 120)}, 480, 230);

    p.showingInfo = newGroup();
    addPicture(*p.showingInfo, sheet(), "icon_dia", 330, 230);
    p.nextDia = candyIn(*p.showingInfo, "num_topmain", 400, 230);
    addPicture(*p.showingInfo, sheet(), "img_arrow", 480, 230);
    addPicture(*p.showingInfo, sheet(), "icon_gold", 560, 230);
    p.nextGold = candyIn(*p.showingInfo, "goldFont", 640, 230);
    // The rate is read at the press, not when the button is built, so the price checked is that of
    // the use about to be made. Past the table's end the press does nothing.
    p.useButton = addButton(root, sheet(), "btn_use_out", "btn_use_press", 390, 300, [this] {
        if (auto rate = getRate()) buyGold(1, rate->dia);
    });
    p.multiUseButton = addButton(root, sheet(), "btn_use10_out", "btn_use10_press", 570, 300, [this] { onMultiUse(); });

    p.historyGroup = newGroup();
    addPicture(*p.historyGroup, sheet(), "bg_history", 480, 460);
    plat::ScrollViewOptions view;
    // Options take the top left corner while pictures are placed by their centre, so half the size
    // is subtracted: 480 - 194.5 = 285.5 and 460 - 74.5 = 385.5, right over the history
    // background.
    view.left = 480 - 389 / 2.0;
    view.top = 460 - 149 / 2.0;
    view.width = 389;
    view.height = 149;
    view.hideBackground = true;
    view.hideScrollBar = true;
    view.horizontalScrollDisabled = true;
    scrollView_ = plat::ScrollView::create(context().runtime(), view);
    p.historyGroup->insert(scrollView_);
    p.historyGroup->setVisible(false);

    // A fixed pool of floating amounts, built hidden, so that purchases made in quick succession
    // can animate side by side. getBigText hands them out.
    for (BigNumber& big : buyGoldBigText_) {
        big.group = newGroup();
        big.group->setPosition(kBigX, kBigY);
        addPicture(*big.group, sheet(), "bg_chargegold", 0, 0);
        addPicture(*big.group, sheet(), "text_chargegold", 0, -30);
        big.text = candyIn(*big.group, "num_chargegold", 0, 15);
        big.group->setVisible(false);
    }

    p.multiUsePopup = newGroup();
    p.multiUsePopup->insert(blackBackdrop(plat::Runtime::kContentWidth * 1.2));
    addPicture(*p.multiUsePopup, sheet(), "bg_multiuse", 480, 320);
    addLabel(*p.multiUsePopup, t.multiTitle, {font, 26}, 480, 220);
    addLabel(*p.multiUsePopup, t.multiDia, {font, 20}, 400, 290);
    p.multiDia = addLabel(*p.multiUsePopup, "", {font, 22, kLeftColor}, 560, 290);
    addLabel(*p.multiUsePopup, t.multiGold, {font, 20}, 400, 340);
    p.multiGold = addLabel(*p.multiUsePopup, "", {font, 22, plat::Color::rgb255(255, 214, 90)}, 560, 340);
    p.multiCancel = addButton(*p.multiUsePopup, sheet(), "btn_cancel_out", "btn_cancel_press", 400, 420,
                              [this] { multiUseCancel(); });
    p.multiOk = addButton(*p.multiUsePopup, sheet(), "btn_ok_out", "btn_ok_press", 560, 420, [this] { multiUseOk(); });
    p.multiUsePopup->setVisible(false);

    addButton(root, sheet(), "btn_back_out", "btn_back_press", 800, 90, [this] { onBack(); });
    hide();
}

std::shared_ptr<plat::BitmapText> BuyGold::candyIn(plat::Group& parent, const std::string& font, double x, double y) {
    auto number = newCandyText(font, "0");
    number->setPosition(x, y);
    parent.insert(number);
    return number;
}

// The history covers one opening of the window, so lines left from the last visit are dropped
// here.
void BuyGold::show() {
    openWindow("buygold/");
    clearHistory();
}

void BuyGold::onBack() {
    ShopWindowBase::onBack();
    // The screens behind may show amounts that a purchase has changed. The list holds plain
    // pointers used without a check, so its entries must be non-null and still alive when the
    // window closes.
    for (Refreshable* r : refreshList_) r->refresh();
}

double BuyGold::uses() const { return network_.player().getBuyGoldCount(); }

std::optional<BuyGold::Rate> BuyGold::getRate(std::optional<double> count) const {
    const double made = count.value_or(uses());
    // The number of uses already made is also the index of the next one: after 0 uses row 0
    // applies. The range check lets multiUse ask for uses beyond the table and get nothing back.
    const std::size_t row = static_cast<std::size_t>(made);
    if (made < 0 || row >= rows_.size()) return std::nullopt;
    // At hideout level 0 the base is 10000 and the step 4% of it, 400. A row with increaseNumber
    // 50 then yields 10000 + 400 * 50 / 100 = 10200. Both the step and the sum are rounded down to
    // whole gold.
    const double base = 10000 + 200 * network_.progress().getAzitLevel();
    const double step = std::floor(base * 0.04);
    const double increase = plat::readNumber(rows_[row].value("increaseNumber", Json(0))).value_or(0);
    return Rate{std::floor(base + step * increase / 100),
                plat::readNumber(rows_[row].value("dia", Json(0))).value_or(0)};
}

void BuyGold::refresh() {
    if (!uiinitialized()) return;
    const Pieces& p = pieces_;
    const double left = kUsesPerDay - uses();
    p.canBuyGoldText->setText(plat::toText(left));
    p.canBuyGoldText->setFillColor(left == 0 ? kNoneLeftColor : kLeftColor);
    // With no uses left the table isn't asked at all. An empty result, from the daily limit or
    // from the table's end, swaps the price row and both buttons for the "all used" label.
    const std::optional<Rate> next = left > 0 ? getRate() : std::nullopt;
    p.used->setVisible(!next);
    p.showingInfo->setVisible(next.has_value());
    p.useButton->setVisible(next.has_value());
    p.multiUseButton->setVisible(next.has_value());
    if (next) {
        p.nextDia->setText(comma_value(next->dia));
        p.nextGold->setText(comma_value(next->gold));
    }
}

void BuyGold::onMultiUse() {
    // The popup opens only if ten uses pass this check. buyGold repeats it after the player
    // confirms.
    network_.gates().checkBuyGold(kMultiUse, [this] { multiUse(); });
}

void BuyGold::multiUse() {
    double dia = 0, gold = 0;
    for (int k = 0; k < kMultiUse; ++k) {
        // Each of the ten uses has its own row: after 30 uses, rows 30 to 39 are added up. If one
        // of them is missing, the popup stays closed and the stored sum is untouched.
        std::optional<Rate> rate = getRate(uses() + k);
        if (!rate) return;
        dia += rate->dia;
        gold += rate->gold;
    }
    multiDiaSum_ = dia;
    pieces_.multiDia->setText(comma_value(dia));
    pieces_.multiGold->setText(comma_value(gold));
    pieces_.multiUsePopup->setVisible(true);
    pieces_.multiUsePopup->toFront();
    // While the popup is open the back key cancels it instead of closing the window;
    // multiUseCancel gives the key up again.
    multiBackKey_ = context().state().backKeys.push(BackHandler([this] { multiUseCancel(); }, this));
}

void BuyGold::multiUseCancel() {
    pieces_.multiUsePopup->setVisible(false);
    multiBackKey_.reset();
}

void BuyGold::multiUseOk() {
    buyGold(kMultiUse, multiDiaSum_);
    multiUseCancel();
}

void BuyGold::buyGold(int count, double diamonds) {
    if (buying_) return;
    network_.gates().checkCash(diamonds, [this, count] {
        network_.gates().checkBuyGold(count, [this, count] {
            buying_ = true;
            network_.cloud().goldPurchase(alive_, count, [this](const Json& result) {
                buying_ = false;
                const Json* results = plat::field(result, "results");
                if (results && results->is_array()) {
                    for (std::size_t k = 0; k < results->size(); ++k) {
                        const Json line = (*results)[k];
                        auto add = [this, line](const plat::TimerEvent&) {
                            addHistory(plat::readNumber(line.value("goldAmount", Json(0))).value_or(0),
                                       plat::readNumber(line.value("useDia", Json(0))).value_or(0),
                                       plat::readNumber(line.value("multiple", Json(1))).value_or(1));
                        };
                        // The first line now, each further one 200 ms after the one before.
                        if (k == 0) {
                            add({});
                        } else {
                            lineTimers_.add(
                                runtime().app().performWithDelay(alive_, kLineDelayMs * static_cast<double>(k), add));
                        }
                    }
                }
                showAmount(plat::readNumber(result.value("earnedGold", Json(0))).value_or(0));
                refresh();
            });
        });
    });
}

void BuyGold::addHistory(double gold, double dia, double multiple) {
    const GoldTexts& t = network_.getLanguage() == kLanguageEnglish ? kEnglish : kKorean;
    const std::string& font = context().mainFont();
    pieces_.historyGroup->setVisible(true);
    Line line;
    line.group = std::make_shared<plat::Group>();
    addLabel(*line.group, t.lineDia, {font, 18}, 30, 0);
    addPicture(*line.group, sheet(), "icon_dia_small", 65, 0);
    addNumber(*line.group, "num_topmain", comma_value(dia), 100, 0);
    addLabel(*line.group, t.lineGold, {font, 18}, 150, 0);
    addPicture(*line.group, sheet(), "icon_gold_small", 185, 0);
    addNumber(*line.group, "goldFont", comma_value(gold), 255, 0);
    if (multiple > 1) {
        const std::string frame = multiplierFrame(multiple);
        if (!frame.empty()) {
            line.multiplier = addPicture(*line.group, sheet(), frame, 350, 0);
            plat::TweenParams pop;
            pop.values = {{TweenProperty::XScale, 3}, {TweenProperty::YScale, 3}, {TweenProperty::Alpha, 0}};
            pop.time = 500;
            pop.easing = plat::Easing::OutBack;
            runtime().app().tweens().from(alive_, line.multiplier, std::move(pop));
        }
    }
    line.group->setPosition(0, lastScrollViewPos_);
    scrollView_->insert(line.group);
    plat::TweenParams fade;
    fade.values = {{TweenProperty::Y, lastScrollViewPos_ + 80}, {TweenProperty::Alpha, 0}};
    fade.time = 200;
    runtime().app().tweens().from(alive_, line.group, std::move(fade));
    items_.push_back(line);
    lastScrollViewPos_ += kLineStep;
    if (lastScrollViewPos_ >= kScrollFrom) {
        plat::ScrollToOptions to;
        to.y = -lastScrollViewPos_ + kScrollKeep;
        to.time = 100;
        scrollView_->scrollToPosition(to);
    }
}

void BuyGold::clearHistory() {
    // The groups leave the scroll view before items_ lets go of them; the next line then starts at
    // the top again.
    for (const Line& line : items_) line.group->removeSelf();
    items_.clear();
    lastScrollViewPos_ = kFirstLine;
    pieces_.historyGroup->setVisible(false);
    plat::ScrollToOptions top;
    top.y = 0;
    top.time = 100;
    scrollView_->scrollToPosition(top);
}

BuyGold::BigNumber* BuyGold::getBigText() {
    for (BigNumber& big : buyGoldBigText_)
        if (!big.onUse) return &big;
    return nullptr;
}

void BuyGold::showAmount(double gold) {
    BigNumber* big = getBigText();
    if (!big) return;
    big->onUse = true;
    big->text->setText(comma_value(gold));
    big->group->setPosition(kBigX, kBigY);
    big->group->setAlpha(1);
    big->group->setVisible(true);
    big->group->toFront();
    plat::TweenParams pop;
    pop.values = {{TweenProperty::XScale, 3}, {TweenProperty::YScale, 3}, {TweenProperty::Alpha, 0}};
    pop.time = 200;
    pop.easing = plat::Easing::OutBack;
    pop.tag = "buyGold";
    auto alive = alive_.watch();
    pop.onComplete = [this, alive, big] {
        if (!alive) return;
        plat::TweenParams rise;
        rise.values = {{TweenProperty::Y, kBigY - 100}, {TweenProperty::Alpha, 0}};
        rise.time = 500;
        rise.tag = "buyGold";
        rise.onComplete = [alive, big] {
            if (!alive) return;
            big->group->setVisible(false);
            big->onUse = false;
        };
        runtime().app().tweens().to(alive_, big->group, std::move(rise));
    };
    runtime().app().tweens().from(alive_, big->group, std::move(pop));
}

}  // namespace ov
