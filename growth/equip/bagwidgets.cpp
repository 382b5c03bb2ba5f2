/*
 * Creates the display parts of the bag through the factories of the Inventory it is given, and
 * keeps shared pointers to them for later drawing. build has to run before the parts are used,
 * since the pointers are empty until then. The listeners hold the bag by plain reference, so each
 * one first checks a watch taken from the bag's life token. Pictures set on the slots are only
 * starting values; the bag replaces them when it draws a page.
 */
#include "growth/equip/bagwidgets.h"

#include <algorithm>
#include <string>

#include "core/globals.h"
#include "growth/common/textrequest.h"
#include "growth/equip/bagparts.h"
#include "growth/equip/inventory.h"
#include "platform/display/bitmap_text.h"

namespace ov {

using namespace bag;

// Built in drawing order: tabs, slots, frames and badges, paging, count, buttons.
void BagWidgets::build(Inventory& bag, const plat::LifeToken& alive) {
    buildTabs(bag, alive);
    buildSlots(bag, alive);
    selectFrame_ = bag.newImage("img_selectbox");
    sellFrame_ = bag.newImage("img_sellbox");
    // A page has ten slots and there are ten badges, so even a page full of worn items has enough.
    // They stay hidden until a redraw places them.
    for (auto& badge : useBadges_) {
        badge = bag.newImage("bg_box_use_kr");
        badge->setVisible(false);
    }
    buildPaging(bag, alive);
    countText_ = bag.newText(textRequest(760, 170, bag.context().mainFont(), 18, Rgb{255, 255, 255}));
    instruction_ = bag.newImage("text_choose_material");
    instruction_->setPosition(730, 470);
    buildButtons(bag, alive);
}

void BagWidgets::buildTabs(Inventory& bag, const plat::LifeToken& alive) {
    for (int t = 1; t <= kTabs; ++t) {
        // Tabs count from 1 but the names from 0: tab 3 is "ring" and stands at x = 520 + 2 * 62 =
        // 644. The loop bound is the class's own kTabs while kTabNames is sized by the one in
        // bagparts.h, so the two must stay equal.
        auto tab = bag.newImage(std::string("bg_tap_") + kTabNames[t - 1] + "_kr_out");
        tab->setPosition(kTabLeft + (t - 1) * kTabGap, kTabTop);
        // The lambda may outlive the bag together with its sprite, so the watch is tested before
        // the reference is used. Acting on Began makes a tab respond as the finger lands; later
        // phases do nothing.
        tab->addTouchListener([&bag, watch = alive.watch(), t](const plat::TouchEvent& event) {
            if (watch && event.phase == plat::TouchPhase::Began) bag.touchTab(t);
            return true;
        });
        tabs_[static_cast<std::size_t>(t - 1)] = tab;
    }
}

void BagWidgets::buildSlots(Inventory& bag, const plat::LifeToken& alive) {
    for (int i = 0; i < kPerPage; ++i) {
        BagSlot& s = slots_[static_cast<std::size_t>(i)];
        const plat::Point at = slotPosition(i);
        s.group = bag.newGroup();
        s.group->setPosition(at.x, at.y);
        // Puts a sprite into the slot's group, so dx and dy are offsets from the slot's own
        // position. Moving, hiding or fading the group then affects all its parts at once.
        auto add = [&](std::shared_ptr<plat::Sprite> sprite, double dx, double dy) {
            s.group->insert(sprite);
            sprite->setPosition(dx, dy);
            return sprite;
        };
        s.box = add(bag.newImage("img_plusbox"), 0, 0);
        s.picture = add(bag.newIcon("sword_dummy"), 0, 0);
        // The 56-point icon at about 80 points in its slot.
        s.picture->setScale(1.4, 1.4);
        s.qualityFrame = add(bag.newImage("bg_box_grade_c"), 0, 0);
        // Drawn at twice its size round the whole slot, as the item slot draws it.
        s.qualityFrame->setScale(2, 2);
        s.grade = add(bag.newImage("texticon_grade_d"), -24, -24);
        s.element = add(bag.newImage("icon_property_dark"), 24, -24);
        s.check = add(bag.newImage("icon_consolidation_main"), 24, 24);
        // The level badge is a bitmap text, which the sprite helper above does not accept, so it
        // is inserted by hand. It starts empty and gets its text when an item is drawn.
        s.badge = bag.newCandyText("text_enhance", "");
        s.badge->setPosition(-14, 26);
        s.group->insert(s.badge);
        // The listener keeps only the slot's index i; which item that means depends on the record
        // the last redraw stored in the slot.
        s.group->addTouchListener([&bag, watch = alive.watch(), i](const plat::TouchEvent& event) {
            if (watch && event.phase == plat::TouchPhase::Began) bag.touchSlot(i);
            return true;
        });
    }
}

void BagWidgets::buildPaging(Inventory& bag, const plat::LifeToken& alive) {
    leftArrow_ = bag.newImage("btn_arrow_left");
    leftArrow_->setPosition(kArrowLeftX, kPagesY);
    rightArrow_ = bag.newImage("btn_arrow_right");
    rightArrow_->setPosition(kArrowRightX, kPagesY);
    leftArrow_->addTapListener([&bag, watch = alive.watch()](const plat::TapEvent&) {
        if (watch) bag.pageLeft();
        return true;
    });
    rightArrow_->addTapListener([&bag, watch = alive.watch()](const plat::TapEvent&) {
        if (watch) bag.pageRight();
        return true;
    });
    const std::string font = bag.context().mainFont();
    // The five numbers stand at x = 630, 670, 710, 750 and 790. The middle one, at 710, is halfway
    // between the arrows at 530 and 890, and the redraw puts the current page there. The numbers
    // get no listener here.
    for (int i = 0; i < kPageNumbers; ++i) {
        pageNumbers_[static_cast<std::size_t>(i)] =
            bag.newText(textRequest(kNumbersLeft + i * kNumberGap, kPagesY, font, 20, Rgb{150, 150, 150}));
    }
}

void BagWidgets::buildButtons(Inventory& bag, const plat::LifeToken& alive) {
    // Makes a button from a base name, so "sell" gives btn_sell_out and btn_sell_press, and ties
    // it to a member function of the bag. press and the watch are captured by value because the
    // inner lambda is called long after this helper has returned.
    auto button = [&](const char* name, double x, double y, void (Inventory::*press)()) {
        auto b = bag.newButton({std::string("btn_") + name + "_out",
                                std::string("btn_") + name + "_press",
                                [&bag, watch = alive.watch(), press] {
                                    if (watch) (bag.*press)();
                                },
                                {}});
        b->setPosition(x, y);
        return b;
    };
    // Fortify, evolve, transcend and sell-cancel share one place; equip,
    // unequip and sell-confirm another.
    buttons_.back = button("bagback", 540, kButtonsY, &Inventory::onBack);
    buttons_.sell = button("sell", 640, kButtonsY, &Inventory::onSell);
    buttons_.fortify = button("fortify", 750, kButtonsY, &Inventory::onFortify);
    buttons_.evolve = button("evolve", 750, kButtonsY, &Inventory::onEvolve);
    buttons_.transcend = button("transcend", 750, kButtonsY, &Inventory::onTranscend);
    buttons_.sellCancel = button("sellcancel", 750, kButtonsY, &Inventory::onSellCancel);
    buttons_.equip = button("equip", 870, kButtonsY, &Inventory::onEquip);
    buttons_.unequip = button("unequip", 870, kButtonsY, &Inventory::onUnequip);
    buttons_.sellConfirm = button("sellconfirm", 870, kButtonsY, &Inventory::onSellConfirm);
    buttons_.expand = button("expand", 900, 170, &Inventory::onExpand);
}

// Reads the visible flags themselves, so the result is that of the last redraw. The badges must
// have been built, as each pointer is followed unchecked.
int BagWidgets::shownUseBadges() const {
    return static_cast<int>(
        std::count_if(useBadges_.begin(), useBadges_.end(), [](const auto& b) { return b->isVisible(); }));
}

}  // namespace ov
