/*
 * Builds the bag's widgets once and wires their input: tabs, item slots, frames, badges, page
 * arrows, page numbers and buttons. initialize() makes the single parts itself and leaves the
 * slots and the button row to buildSlots() and buildButtons(). The listeners do no work of their
 * own; they pass a tab number, a slot index or a press on to the bag's handlers. They hold both
 * this and a watch on alive_, and test the watch first, so input that comes after the bag is gone
 * does nothing.
 */
#include "growth/equip/inventory.h"

#include "core/globals.h"
#include "growth/common/textrequest.h"
#include "growth/equip/bagparts.h"
#include "online/gateway/module_network.h"

namespace ov {

using plat::Json;
using namespace bag;

void Inventory::initialize() {
    // A second call leaves here before a widget is made, so the parts are not doubled and no
    // listener is attached twice.
    if (uiinitialized()) return;
    UIBase::initialize();
    // The language is read once and kept; the order and picking handlers choose their texts by
    // this flag.
    english_ = network_.getLanguage() == kLanguageEnglish;
    auto alive = alive_.watch();
    // Tabs count from 1 but the arrays from 0: tab 1 takes kTabNames[0], sits at kTabLeft and is
    // stored in tabs_[0], and tab 3 sits two gaps to its right.
    for (int t = 1; t <= kTabs; ++t) {
        auto tab = newImage(std::string("bg_tap_") + kTabNames[t - 1] + "_kr_out");
        tab->setPosition(kTabLeft + (t - 1) * kTabGap, kTabTop);
        // t is captured by value, so each listener keeps its own tab number. Only the Began phase
        // switches the tab, so one touch acts once, while true is returned for the other phases
        // too.
        tab->addTouchListener([this, alive, t](const plat::TouchEvent& event) {
            if (alive && event.phase == plat::TouchPhase::Began) touchTab(t);
            return true;
        });
        tabs_[static_cast<std::size_t>(t - 1)] = tab;
    }
    buildSlots();
    selectFrame_ = newImage("img_selectbox");
    sellFrame_ = newImage("img_sellbox");
    for (auto& badge : useBadges_) {
        badge = newImage("bg_box_use_kr");
        badge->setVisible(false);
    }
    leftArrow_ = newImage("btn_arrow_left");
    leftArrow_->setPosition(kArrowLeftX, kPagesY);
    rightArrow_ = newImage("btn_arrow_right");
    rightArrow_->setPosition(kArrowRightX, kPagesY);
    leftArrow_->addTapListener([this, alive](const plat::TapEvent&) {
        if (alive) pageLeft();
        return true;
    });
    rightArrow_->addTapListener([this, alive](const plat::TapEvent&) {
        if (alive) pageRight();
        return true;
    });
    const std::string font = context().mainFont();
    // The numbers sit kNumberGap apart on the arrows' line: the third one, i = 2, is at
    // kNumbersLeft + 2 * kNumberGap.
    for (int i = 0; i < kPageNumbers; ++i) {
        pageNumbers_[static_cast<std::size_t>(i)] =
            newText(textRequest(kNumbersLeft + i * kNumberGap, kPagesY, font, 20, Rgb{150, 150, 150}));
    }
    countText_ = newText(textRequest(760, 170, font, 18, Rgb{255, 255, 255}));
    instruction_ = newImage("text_choose_material");
    instruction_->setPosition(730, 470);
    buildButtons();
}

// Fills slots_ with one group per place on the page. The parts hold dummy frames for now, and the
// groups are reused for whatever page is showing.
void Inventory::buildSlots() {
    auto alive = alive_.watch();
    for (int i = 0; i < kPerPage; ++i) {
        BagSlot& s = slots_[static_cast<std::size_t>(i)];
        const plat::Point at = slotPosition(i);
        s.group = newGroup();
        s.group->setPosition(at.x, at.y);
        // Puts a sprite into the slot's group and then places it, so dx and dy count from the
        // group's own origin: (-24, -24) is up and left of it. It holds s by reference and is used
        // only within this pass of the loop.
        auto add = [&](std::shared_ptr<plat::Sprite> sprite, double dx, double dy) {
            s.group->insert(sprite);
            sprite->setPosition(dx, dy);
            return sprite;
        };
        s.box = add(newImage("img_plusbox"), 0, 0);
        s.picture = add(newIcon("sword_dummy"), 0, 0);
        // The 56-point icon at about 80 points in its slot.
        s.picture->setScale(1.4, 1.4);
        s.qualityFrame = add(newImage("bg_box_grade_c"), 0, 0);
        // Drawn at twice its size round the whole slot, as the item slot draws it.
        s.qualityFrame->setScale(2, 2);
        s.grade = add(newImage("texticon_grade_d"), -24, -24);
        s.element = add(newImage("icon_property_dark"), 24, -24);
        s.check = add(newImage("icon_consolidation_main"), 24, 24);
        s.badge = newCandyText("text_enhance", "");
        s.badge->setPosition(-14, 26);
        s.group->insert(s.badge);
        // The listener passes on the place on the page, not an item. touchSlot() reads the record
        // at the time of the touch, so the listener stays right when the page changes.
        s.group->addTouchListener([this, alive, i](const plat::TouchEvent& event) {
            if (alive && event.phase == plat::TouchPhase::Began) touchSlot(i);
            return true;
        });
    }
}

void Inventory::buildButtons() {
    auto alive = alive_.watch();
    // Makes one button from its base name and handler: "fortify" gives the frames
    // "btn_fortify_out" and "btn_fortify_press". The handler is a pointer to a member function,
    // called on this after the watch is tested.
    auto button = [&](const char* name, double x, double y, void (Inventory::*press)()) {
        auto b = newButton({std::string("btn_") + name + "_out",
                            std::string("btn_") + name + "_press",
                            [this, alive, press] {
                                if (alive) (this->*press)();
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

}  // namespace ov
