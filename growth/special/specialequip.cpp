/*
 * Builds a scrolling two-column list of boxes once and then fills it from Json rows. initialize
 * makes the boxes and one detail pop-up they share, initializeData works out the rows for the
 * current hero, and show or refresh copies those rows into the boxes. show loads no rows itself,
 * so they must be prepared before it; with an empty array it hides all the boxes. A press on a box
 * passes the row that box keeps to the pop-up.
 */
#include "growth/special/specialequip.h"

#include "growth/common/listview.h"
#include "growth/items/itemui.h"
#include "growth/shop/gachapopup.h"
#include "growth/special/specialequipbox.h"
#include "growth/special/specialequippopup.h"
#include "growth/special/specialrows.h"
#include "online/gateway/module_network.h"

namespace ov {

using plat::Json;

SpecialEquip::SpecialEquip(GameContext& context, ModuleNetwork& network, plat::Input& input, plat::SceneManager& scenes)
    : UIBase(context, equipShopSheet()),
      network_(network),
      input_(input),
      scenes_(scenes),
      specialTable_(network.tableRows("json_specialequipsinfo")) {}

SpecialEquip::~SpecialEquip() = default;

void SpecialEquip::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    newBlackBg();
    newImage("bg_specialequip")->setPosition(480, 330);
    tab_ = newImage("tap_season1_out");
    tab_->setPosition(150, 200);
    newImage("text_title_specialequip")->setPosition(480, 110);

    scrollView_ = newScrollView(verticalListOptions(kListLeft, kListTop, kListWidth, kListHeight));
    for (int i = 0; i < kBoxes; ++i) initEquipBox(i);

    // The callback holds a bare this, so it also carries a watch on alive_ and does nothing once
    // the window is gone.
    auto alive = alive_.watch();
    back_ = newButton({"btn_back_out",
                       "btn_back_press",
                       [this, alive] {
                           if (alive) hide();
                       },
                       {}});
    back_->setPosition(60, 590);

    popup_ = std::make_shared<SpecialEquipPopup>(context(), network_, input_, scenes_);
    popup_->initialize();
    display_obj()->insert(popup_->display_obj());
    removes.push_back(popup_);
    display_obj()->setVisible(false);
}

void SpecialEquip::initEquipBox(int i) {
    auto alive = alive_.watch();
    auto box = std::make_unique<SpecialEquipBox>(
        *this, scrollView_->content(), network_, input_,
        [this, alive, i] {
            if (alive) openPopup(i);
        },
        [this, alive, i] {
            if (alive) make(i);
        });
    // Even indexes go left and odd ones right: box 3 is column 1, row 1, so it sits at 211 + 428 =
    // 639, 78 + 156 = 234.
    box->group()->setPosition(kFirstBoxX + (i % 2) * kColumnGap, kFirstBoxY + (i / 2) * kRowGap);
    removes.push_back(box->slot());
    boxes_[static_cast<std::size_t>(i)] = std::move(box);
}

// Reads the inventory and hero afresh but reuses the table taken in the constructor. The boxes
// change only at the next refresh.
void SpecialEquip::initializeData() {
    specialEquipsData_ = prepareSpecialRows(specialTable_, network_.inventory(), network_.getCurrentCharacter());
}

void SpecialEquip::show() {
    UIBase::show();
    refresh();
}

void SpecialEquip::refresh() {
    refreshTab();
    refreshBoxes();
}

void SpecialEquip::refreshTab() { setImage(*tab_, std::string("tap_season1_") + (currentAct_ == 1 ? "press" : "out")); }

void SpecialEquip::refreshBoxes() {
    for (int i = 0; i < kBoxes; ++i) {
        SpecialEquipBox& b = box(i);
        // Five rows fill boxes 0 to 4 and hide 5 to 7; rows past kBoxes are not shown.
        if (i < static_cast<int>(specialEquipsData_.size())) b.fill(specialEquipsData_[static_cast<std::size_t>(i)]);
        else b.setVisible(false);
    }
}

void SpecialEquip::openPopup(int i) { popup_->showInfo(box(i).row()); }

void SpecialEquip::make(int) {
    // There is no backend call that makes an item: the message the make would
    // show is prepared, and neither it nor a refresh runs.
    preparedMessage_ = kMadeMessage;
}

}  // namespace ov
