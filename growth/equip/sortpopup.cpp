/*
 * Passes the player's choice of order on to the bag, which is sorted first and then redrawn.
 */
#include "growth/equip/sortpopup.h"

#include "growth/equip/inventory.h"
#include "growth/items/itemui.h"

namespace ov {

namespace {

constexpr const char* kByLevel = "fortify";
constexpr const char* kByRank = "rank";

}  // namespace

SortPopup::SortPopup(GameContext& context) : UIBase(context, inventorySheet()) {}

void SortPopup::initialize(int state, Inventory& inventory) {
    if (uiinitialized()) return;
    UIBase::initialize();
    state_ = state;
    inventory_ = &inventory;
    // State 1 opens on "fortify" and other states on "rank"; the callback turns the chosen kind
    // back into 1 or 2.
    options_.initialize(state == 1 ? kByLevel : kByRank, *this,
                        [this](const std::string& kind) { choose(kind == kByLevel ? 1 : 2); });
}

void SortPopup::off() {
    if (uiinitialized()) options_.off();
}

void SortPopup::choose(int state) {
    state_ = state;
    // Before initialize() there is no bag, so just the state is kept.
    if (!inventory_) return;
    inventory_->sort(state);
    inventory_->refresh();
}

}  // namespace ov
