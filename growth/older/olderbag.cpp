/*
 * Shows the store's first ten records in fixed cells and passes a touched one to a callback.
 * refreshTab builds the widgets on first use and copies the records, so touches work on that copy
 * until the next refresh. The base is remembered by itemSec, not by cell, so its mark follows the
 * item when the list is reordered.
 */
#include "growth/older/olderbag.h"

#include "growth/common/recordfields.h"
#include "growth/older/fortifyleft.h"

namespace ov {

OlderBag::OlderBag(GameContext& context, FortifyStore& store) : UIBase(context, equipFortifySheet()), store_(store) {}

void OlderBag::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    auto alive = alive_.watch();
    for (int i = 0; i < kSlots; ++i) {
        // Five cells to a row: cell 7 is column 2 of row 1, at x 736 and y 316.
        const double x = 560 + (i % 5) * 88, y = 220 + (i / 5) * 96;
        newImage("img_plusbox")->setPosition(x, y);
        auto icon = newIcon("sword_dummy");
        icon->setPosition(x, y);
        icon->addTouchListener([this, alive, i](const plat::TouchEvent& event) {
            if (alive && event.phase == plat::TouchPhase::Began) touch(i);
            return true;
        });
        auto check = newImage("icon_old_base");
        check->setPosition(x + 24, y + 24);
        icons_[static_cast<std::size_t>(i)] = icon;
        checks_[static_cast<std::size_t>(i)] = check;
    }
}

void OlderBag::setFortifyItem(const std::optional<std::string>& itemSec) {
    base_ = itemSec;
    refreshTab();
}

void OlderBag::refreshTab() {
    initialize();
    const plat::Json items = store_.items();
    for (int i = 0; i < kSlots; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Cells past the end of the list get a null record, which hides them and makes touch
        // ignore them.
        records_[n] = i < static_cast<int>(items.size()) ? items[n] : plat::Json();
        const bool shown = records_[n].is_object();
        icons_[n]->setVisible(shown);
        checks_[n]->setVisible(shown && base_ && plat::toText(records_[n].value("itemSec", plat::Json(""))) == *base_);
        if (shown) setIcon(*icons_[n], textField(records_[n], "fileName"));
    }
}

void OlderBag::touch(int slot) {
    // Copied because the callback may refresh the bag and overwrite records_ while the item is in
    // use.
    const plat::Json item = records_[static_cast<std::size_t>(slot)];
    if (item.is_object() && onSelect_) onSelect_(item);
}

}  // namespace ov
