/*
 * Sells diamond packs and a monthly pass from a scrolling panel of product cells. The constructor
 * takes the price rows and the first event record, initialize builds every cell with the parts of
 * both product kinds, and refresh decides which parts show. Opening the window restores the store
 * and asks for fresh data, then redraws. A purchase stops the currency bar and blocks further ones
 * until purchaseDone starts the bar again and redraws the cells.
 */
#include "screens/shop/buydia.h"

#include "core/functions.h"
#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "platform/runtime/runtime.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/shop_layout.h"
#include "screens/shop/store.h"

namespace ov {

using plat::Json;

namespace {

// One set of texts per language, chosen anew at each use. The bonus text holds one %s for the
// amount: 500 gives "+500 Bonus!".
struct DiaTexts {
    const char* thanksTitle;
    const char* thanksText;
    const char* monthlyOpen;
    const char* monthlySoldOut;
    const char* bonus;
};
const DiaTexts kKorean{"구매해주셔서 감사합니다", "Ostravine를 더 좋은 세계로 만드는데\n소중히 사용하겠습니다.",
                       "구입 즉시 2500다이아 지급!\n 30일간 매일 250다이아!", "일주일 전부터 재구매 가능",
                       "+%s 보너스!"};
const DiaTexts kEnglish{"Thank you very much\nfor your purchase.", "You just helped making\nOstravine a better realm!",
                        "Instantly 2500 diamonds!\nDaily 250 dia for 30days", "Available for purchase 1week before",
                        "+%s Bonus!"};

const plat::Color kMonthlyPrice = plat::Color::rgb255(200, 93, 10);
const plat::Color kPackPrice = plat::Color::rgb255(110, 120, 88);

// Only the exact string "TRUE" counts; a JSON true, a lower-case "true" or an absent field is
// false.
bool isTrue(const Json* value) { return value && value->is_string() && value->get<std::string>() == "TRUE"; }

}  // namespace

BuyDia::BuyDia(GameContext& context, ModuleNetwork& network, StoreClient& store)
    : ShopWindowBase(context, kAssetPopupSheet),
      network_(network),
      store_(store),
      rows_(network.tableRows("json_buycashinfo")) {
    // Anything but a non-empty array starting with an object leaves event_ unset, and refresh then
    // finds no event fields. The record is read once here, so refresh keeps working from this
    // copy.
    std::optional<Json> events = network.getBox().get("json_eventinfo");
    if (events && events->is_array() && !events->empty() && (*events)[0].is_object()) event_ = (*events)[0];
}

void BuyDia::initialize() {
    // show calls this on every opening, so the cells must be built only the first time.
    if (uiinitialized()) return;
    ShopWindowBase::initialize();
    scrollView_ = buildShopPanel(*this, "title_dia", [this] { onBack(); });
    const std::string& font = context().mainFont();
    for (int i = 0; i < kProducts; ++i) {
        Box& box = boxes_[static_cast<std::size_t>(i)];
        auto cell = shopBox(*this, *scrollView_, i);
        box.picture = addPicture(*cell, sheet(), "img_dia2", -80, -10);
        box.amount = addPicture(*cell, sheet(), "text_dia2", 60, -45);
        box.priceBg = addPicture(*cell, sheet(), "bg_price", 60, 50);
        box.description =
            addLabel(*cell, "", {font, 18, plat::Color::rgb255(255, 236, 160), 0, plat::TextAlign::Right}, 140, 0);
        // Anchored on the right, the label keeps its right edge at 140 and longer texts grow to
        // the left.
        box.description->setAnchorX(1);
        // The handler captures the index and looks the id up when pressed, because the ids are not
        // known until refresh has read the rows.
        box.buyButton = addButton(*cell, sheet(), "btn_buy_out", "btn_buy_press", 60, 50,
                                  [this, i] { buy(boxes_[static_cast<std::size_t>(i)].productId); });
        box.monthlyButton = addButton(*cell, sheet(), "btn_monthly_out", "btn_monthly_press", 60, 50,
                                      [this, i] { buy(boxes_[static_cast<std::size_t>(i)].productId); });
        // Added after both buttons, which share its position, so that the price is drawn on top of
        // whichever one shows.
        box.price = addLabel(*cell, "", {font, 20}, 60, 50);
        box.recommend = addPicture(*cell, sheet(), "icon_recommend", -120, -70);
        box.eventIcon = addPicture(*cell, sheet(), "icon_event", 120, -70);
        box.monthlyBadge = addPicture(*cell, sheet(), "bg_monthly_badge", -110, 55);
        box.monthlyDays = addLabel(*cell, "", {font, 18}, -110, 55);
        box.soldOut = addPicture(*cell, sheet(), "img_soldout", 0, 0);
        box.limitedIcon = addPicture(*cell, sheet(), "icon_limited_2", -125, -75);
        // The ribbon and its text sit at the group's origin, so a single rotation tilts both
        // together.
        box.limitedLabel = std::make_shared<plat::Group>();
        box.limitedLabel->setPosition(115, -60);
        box.limitedLabel->setRotation(-30);
        cell->insert(box.limitedLabel);
        box.limitedTitle = addPicture(*box.limitedLabel, sheet(), "bg_limited_label", 0, 0);
        box.limitedText = addLabel(*box.limitedLabel, "", {font, 14}, 0, 0);
        box.recommend->setVisible(false);
        box.eventIcon->setVisible(false);
    }
    // Building leaves the window closed; show opens it.
    hide();
}

void BuyDia::show() {
    initialize();
    openWindow("buydia/");
    store_.restore();
    // The bar's present calls refresh straight after show, so the cells are first drawn from the
    // data at hand and again once this reply is in.
    network_.cloud().getDataInfos(
        alive_, [this](const Json&) { refresh(); }, "show");
}

std::string BuyDia::priceText(const Json& row) const {
    // Won prices need both the Android store and a server other than the global one; every other
    // combination shows dollars. A row without the price field shows 0.
    if (store_.platform() == StorePlatform::Android && network_.locale().getServerLocation() != kServerGlobal) {
        return comma_value(row.value("priceInKRW", Json(0))) + " 원";
    }
    return "$ " + plat::toText(row.value("priceInUSD", Json(0)));
}

void BuyDia::refresh() {
    if (!uiinitialized()) return;
    const DiaTexts& t = network_.getLanguage() == kLanguageEnglish ? kEnglish : kKorean;
    const double daysLeft = network_.player().getFlatRateDay();
    const Json* limitedTerm = plat::field(event_, "limitedTerm");
    const bool doubled = isTrue(plat::field(event_, "cashx2"));
    // The shorter of cells and rows sets the limit: extra rows are not shown, and cells without a
    // row are left as they were built.
    for (int i = 0; i < kProducts && i < static_cast<int>(rows_.size()); ++i) {
        const Json& row = rows_[static_cast<std::size_t>(i)];
        Box& box = boxes_[static_cast<std::size_t>(i)];
        // A missing or unreadable id becomes 0, which buy ignores.
        box.productId = static_cast<int>(plat::readNumber(row.value("productId", Json(0))).value_or(0));
        // Cells are reused between refreshes, so marks from an earlier state are cleared before
        // the row decides again.
        box.monthlyBadge->setVisible(false);
        box.monthlyDays->setVisible(false);
        box.soldOut->setVisible(false);
        box.price->setText(priceText(row));
        box.price->setVisible(true);
        if (box.productId == StoreClient::kMonthlyPass) {
            box.limitedLabel->setVisible(false);
            box.eventIcon->setVisible(false);
            box.limitedIcon->setVisible(false);
            box.buyButton->setVisible(false);
            box.price->setFillColor(kMonthlyPrice);
            // The pass has three states. Above kMonthlyRebuyDays the button and price give way to
            // the sold-out picture; from 1 day up to that limit the button shows together with the
            // days badge; below 1 day only the button remains.
            box.monthlyButton->setVisible(daysLeft <= kMonthlyRebuyDays);
            if (daysLeft >= 1) {
                box.monthlyBadge->setVisible(true);
                box.monthlyDays->setVisible(true);
                box.monthlyDays->setText("D-" + plat::toText(daysLeft));
            }
            if (daysLeft > kMonthlyRebuyDays) {
                box.price->setVisible(false);
                box.soldOut->setVisible(true);
            }
            box.description->setText(daysLeft <= kMonthlyRebuyDays ? t.monthlyOpen : t.monthlySoldOut);
            setImage(*box.amount, row.value("textFile", ""));
            setImage(*box.picture, row.value("picName", ""));
            // Packs are enlarged to 1.3 while the pass keeps its natural size, so both branches
            // set the scale explicitly.
            box.picture->setScale(1, 1);
            continue;
        }
        box.eventIcon->setVisible(false);
        box.monthlyButton->setVisible(false);
        box.buyButton->setVisible(true);
        box.price->setFillColor(kPackPrice);
        // Product 7 gets an empty description in place of the bonus line.
        box.description->setText(box.productId == 7 ? ""
                                                    : fillText(t.bonus, {comma_value(row.value("bonus", Json(0)))}));
        // A field that is present but JSON null counts as no limited term, the same as an absent
        // one.
        box.limitedLabel->setVisible(limitedTerm && !limitedTerm->is_null());
        if (limitedTerm && !limitedTerm->is_null()) box.limitedText->setText(plat::toText(*limitedTerm));
        // A doubled event changes the corner icon, the price background and the amount picture,
        // which then comes from textFile2x. The price text is the same either way.
        box.limitedIcon->setVisible(doubled);
        setImage(*box.priceBg, doubled ? "bg_price_event" : "bg_price");
        setImage(*box.amount, row.value(doubled ? "textFile2x" : "textFile", ""));
        setImage(*box.picture, row.value("picName", ""));
        box.picture->setScale(1.3, 1.3);
    }
}

void BuyDia::purchaseDone() {
    buying_ = false;
    // The bar was stopped for the purchase; run restarts its tick and also shows the new balance.
    // A window without a bar skips this.
    if (bar()) bar()->run();
    refresh();
}

void BuyDia::buy(int productId) {
    // The flag stays set until purchaseDone, so a double tap on a buy button starts one purchase,
    // not two.
    if (buying_ || productId == 0) return;
    buying_ = true;
    auto alive = alive_.watch();
    // The simulator goes straight to the cashPurchase call without involving the store.
    if (runtime().settings().flag("simulator")) {
        if (bar()) bar()->stop();
        network_.cloud().cashPurchase(alive_, productId, "simulator", [this](const Json&) {
            const DiaTexts& t = network_.getLanguage() == kLanguageEnglish ? kEnglish : kKorean;
            network_.ui().showPopup(t.thanksTitle, t.thanksText, {});
            purchaseDone();
        });
        return;
    }
    network_.ui().showBusy();
    // Stopping the bar also removes its resume listener, so returning from a store dialog does not
    // set off getUser in the middle of the purchase.
    if (bar()) bar()->stop();
    store_.purchase(productId, [this, alive] {
        // The store is not given the life token as the cloud calls are, so the callback has to
        // check it before touching any member.
        if (!alive) return;
        network_.ui().hideBusy();
        purchaseDone();
    });
}

}  // namespace ov
