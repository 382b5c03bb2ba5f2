#include "screens/shop/buyfate.h"

#include "core/functions.h"
#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "platform/runtime/runtime.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/shop_layout.h"

namespace ov {

using plat::Json;

namespace {

struct FateTexts {
    const char* boughtTitle;
    const char* boughtText;
    const char* bonus;
};
const FateTexts kKorean{"새로운 운명 획득!", "이제 더 많은 기회가 생겼습니다.\n행운이 있기를 바랍니다. ",
                        "+ %s 운명 보너스"};
const FateTexts kEnglish{"New Fates arrived!", "Best of luck for your newfound chances.", "+ %s Fates Bonus"};

// Chosen on each call, so a change of language shows at the next refresh; any language but English
// gets Korean.
const FateTexts& fateTexts(const ModuleNetwork& network) {
    return network.getLanguage() == kLanguageEnglish ? kEnglish : kKorean;
}

}  // namespace

BuyFate::BuyFate(GameContext& context, ModuleNetwork& network)
    : ShopWindowBase(context, kAssetPopupSheet),
      network_(network),
      rows_(network.tableRows("json_buyfateinfo")) {}

void BuyFate::initialize() {
    if (uiinitialized()) return;
    ShopWindowBase::initialize();
    scrollView_ = buildShopPanel(*this, "title_fate", [this] { onBack(); });
    const std::string& font = context().mainFont();
    for (int i = 0; i < kProducts; ++i) {
        Box& box = boxes_[static_cast<std::size_t>(i)];
        auto cell = shopBox(*this, *scrollView_, i);
        box.picture = addPicture(*cell, sheet(), "img_fate1", -70, -10);
        box.amount = addPicture(*cell, sheet(), "text_fate1", 60, -40);
        box.description = addLabel(*cell, "", {font, 18, plat::Color::rgb255(255, 236, 160)}, 60, 0);
        // The id comes from the box's position while refresh() fills the box by row, so the table
        // must list product 1 first, then 2 and so on, or the price shown is not that of the
        // product bought.
        const int productId = i + 1;
        box.button =
            addButton(*cell, sheet(), "btn_buy_out", "btn_buy_press", 60, 50, [this, productId] { buy(productId); });
        box.price = addLabel(*cell, "", {font, 20}, 60, 50);
        box.recommend = addPicture(*cell, sheet(), "icon_recommend", -110, -60);
        box.limited = addPicture(*cell, sheet(), "icon_limited", 110, -60);
        box.recommend->setVisible(false);
        box.limited->setVisible(false);
    }
    hide();
}

void BuyFate::show() {
    // Shown before anything built it, the window builds itself (then without a bar).
    initialize();
    openWindow("buystamina/");
}

void BuyFate::refresh() {
    if (!uiinitialized()) return;
    // Boxes without a row keep the pictures and blank texts from initialize().
    for (int i = 0; i < kProducts && i < static_cast<int>(rows_.size()); ++i) {
        const Json& row = rows_[static_cast<std::size_t>(i)];
        Box& box = boxes_[static_cast<std::size_t>(i)];
        setImage(*box.picture, row.value("picName", ""));
        setImage(*box.amount, row.value("textName", ""));
        const Json* bonus = plat::field(row, "bonus");
        // A missing or null bonus blanks the line; a bonus of 5 reads "+ 5 Fates Bonus" in
        // English.
        box.description->setText(
            bonus && !bonus->is_null() ? fillText(fateTexts(network_).bonus, {plat::toText(*bonus)}) : "");
        box.price->setText(fillText("%s DIA", {plat::toText(row.value("cash", Json(0)))}));
    }
}

void BuyFate::buy(int productId) {
    if (buying_) return;
    const Json* row = findTable(rows_, "productId", productId);
    if (!row) return;
    // The price serves only the check below, as the purchase itself sends just the product id. One
    // that cannot be read counts as 0.
    const double price = plat::readNumber(row->value("cash", Json(0))).value_or(0);
    network_.gates().checkCash(price, [this, productId] {
        // Set inside the callback and not before the check, so the buttons keep working if
        // checkCash() does not run it.
        buying_ = true;
        network_.cloud().staminaPurchase(alive_, productId, [this](const Json&) {
            buying_ = false;
            const FateTexts& t = fateTexts(network_);
            network_.ui().showPopup(t.boughtTitle, t.boughtText, {});
            if (bar()) bar()->refresh();
        });
    });
}

}  // namespace ov
