/*
 * Carries out the bag's orders: wearing, selling and expanding. The requests go to the cloud, and
 * the bag changes its state and redraws in the reply's callback, not when the button is pressed.
 * Selling runs from onSell() through marking to onSellConfirm(), which asks, and then to sell(),
 * which sends. The selection holds copies of items, so after a wear change or a sale the current
 * one is looked up again by its id.
 */
#include "growth/equip/inventory.h"

#include "core/console.h"
#include "core/services/sfx.h"
#include "growth/common/recordfields.h"
#include "growth/equip/bagparts.h"
#include "online/gateway/module_network.h"
#include "platform/storage/box.h"

namespace ov {

using plat::Json;
using namespace bag;

void Inventory::showTextPopup(const std::string& text) { network_.ui().showPopup("", text, {}); }

// Replaces the selected copy with the record that has the same id now. If there is none, the
// selection becomes a null Json, which the is_object() tests in onEquip() and onUnequip() turn
// away.
void Inventory::lookUpCurrentItem() {
    Json* rebuilt = record(idOf(selection_.currentItemData()));
    selection_.setCurrentItemData(rebuilt ? *rebuilt : Json());
}

// Shared end of equip and unequip. The lookup comes before the redraw, so that refresh() works
// with the item as it is after the change and not with the old copy.
void Inventory::afterWearChange() {
    setState("selected");
    lookUpCurrentItem();
    refresh();
}

void Inventory::onEquip() {
    if (!selection_.currentItemData().is_object()) return;
    network_.cloud().equipEquipment(alive_,
                                    {{"equipId", idOf(selection_.currentItemData())},
                                     {"equipSlot", intField(selection_.currentItemData(), "equipSlot")}},
                                    [this](const Json&) { afterWearChange(); });
}

void Inventory::onUnequip() {
    if (!selection_.currentItemData().is_object()) return;
    // The request names just the equipment slot to empty, where equipping needs the item's id as
    // well.
    network_.cloud().unequipEquipment(alive_, {{"equipSlot", intField(selection_.currentItemData(), "equipSlot")}},
                                      [this](const Json&) { afterWearChange(); });
}

void Inventory::onSell() {
    setState("sellSelect");
    refresh();
}

void Inventory::onSellCancel() {
    setState("init");
    refresh();
}

// Asks before the sale, with the price total as subject and the number of items in the text: two
// items of 100 and 250 give 350 and 2. With nothing marked there is no question.
void Inventory::onSellConfirm() {
    if (selection_.sellItems().empty()) return;
    const BagTexts& t = bagTexts(english_);
    double total = 0;
    for (const Json& item : selection_.sellItems()) total += numberField(item, "sellPrice");
    auto alive = alive_.watch();
    network_.ui().showYesNoPopup(fill(t.sellSubject, {plain(total)}),
                                 fill(t.sellText, {std::to_string(selection_.sellItems().size())}),
                                 [this, alive] {
                                     if (alive) sell();
                                 },
                                 {});
}

void Inventory::sell() {
    // Only what is still in the bag and worn by nobody goes out.
    Json ids = Json::array();
    // The marks are copies from the time of the touch, so each item is looked up again and the
    // worn test is made on the present record.
    for (const Json& item : selection_.sellItems()) {
        const Json* now = record(idOf(item));
        if (now && !worn(*now)) ids.push_back(idOf(item));
    }
    // When no marked item passes, no request is sent and the bag just leaves sale mode.
    if (ids.empty()) {
        setState("init");
        refresh();
        return;
    }
    network_.cloud().sellItems(alive_, ids, [this](const Json&) {
        setState("init");
        // A sold current item is gone from the rebuilt records.
        lookUpCurrentItem();
        refresh();
    });
}

// Finds the price for the present size, asks, checks the diamonds and only then sends the order.
// The steps are nested callbacks, so a refusal at one of them ends the chain with nothing sent.
void Inventory::onExpand() {
    const BagTexts& t = bagTexts(english_);
    const double size = capacity();
    // If the box holds no price rows, a null Json goes into the same lookup.
    const std::optional<Json> rows = network_.getBox().get(kPricesKey);
    const std::optional<double> price = expansionPrice(rows.value_or(Json()), size);
    if (!price) {
        // No price for this size: there is nothing to offer.
        consolePrint("no bag expansion price for a bag of " + plain(size));
        showTextPopup(t.cannotExpand);
        return;
    }
    auto alive = alive_.watch();
    // The price is copied into the callback, so the amount checked is the one the question named.
    const double diamonds = *price;
    network_.ui().showStyledYesNoPopup(t.expandSubject,
                                       fill(t.expandText, {plain(size + kExpandStep), plain(diamonds)}),
                                       [this, alive, diamonds] {
                                           if (!alive) return;
                                           network_.gates().checkCash(diamonds, [this, alive] {
                                               // The watch is tested again here because the bag may
                                               // have gone between the answer and the end of the
                                               // cash check.
                                               if (!alive) return;
                                               network_.cloud().expandInventory(alive_, [this](const Json&) {
                                                   context().sfx().play("cash_effect.mp3");
                                                   refresh();
                                               });
                                           });
                                       },
                                       {}, {std::nullopt, true});
}

}  // namespace ov
