/*
 * Runs a two-page choice and reports the result to the left panel by setting its state and then
 * calling reset. Page 1 leads back, to another item, or to page 2, where the stones are confirmed
 * or the player returns to page 1. The stone count is read from the store whenever it is needed,
 * not kept here. page_ is 0 while the pop-up is closed.
 */
#include "growth/older/selectfortifypopup.h"

#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "growth/older/fortifyleft.h"
#include "growth/older/fortifyports.h"
#include "online/gateway/module_network.h"

namespace ov {

namespace {

constexpr Rgb kShort{177, 0, 0}, kEnough{255, 255, 255};

}  // namespace

SelectFortifyPopup::SelectFortifyPopup(GameContext& context, ModuleNetwork& network, FortifyStore& store)
    : UIBase(context, equipFortifySheet()),
      network_(network),
      store_(store) {}

void SelectFortifyPopup::initialize(FortifyLeft& left, FortifyBag& inventory) {
    // Both pointers are set on each call, even when the widgets already exist, so a later call can
    // attach another panel and bag.
    left_ = &left;
    inventory_ = &inventory;
    initialize();
}

void SelectFortifyPopup::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    auto alive = alive_.watch();
    newBlackBg();
    // Makes one button on the given page, with its handler passed as a member pointer. The press
    // callback copies alive and press because it runs after this function has returned.
    auto button = [&](plat::Group& page, const char* name, double x, double y, void (SelectFortifyPopup::*press)()) {
        auto b = newButton({std::string("btn_choice_") + name + "_out",
                            std::string("btn_choice_") + name + "_press",
                            [this, alive, press] {
                                if (alive) (this->*press)();
                            },
                            {}});
        b->setPosition(x, y);
        page.insert(b);
    };
    page1_ = newGroup();
    auto box1 = newImage("bg_choicepopup");
    box1->setPosition(480, 320);
    page1_->insert(box1);
    button(*page1_, "back", 360, 420, &SelectFortifyPopup::onBack);
    button(*page1_, "equip", 480, 300, &SelectFortifyPopup::onSelectEquip);
    button(*page1_, "stone", 600, 300, &SelectFortifyPopup::onUseStones);
    page2_ = newGroup();
    auto box2 = newImage("bg_choicepopup");
    box2->setPosition(480, 320);
    page2_->insert(box2);
    const std::string font = context().mainFont();
    need_ = newText(textRequest(480, 260, font, 20, kEnough));
    owned_ = newText(textRequest(480, 300, font, 20, kEnough));
    notice_ = newImage("icon_old_notice");
    notice_->setPosition(420, 300);
    for (const auto& part :
         {std::static_pointer_cast<plat::DisplayObject>(need_), std::static_pointer_cast<plat::DisplayObject>(owned_),
          std::static_pointer_cast<plat::DisplayObject>(notice_)}) {
        page2_->insert(part);
    }
    button(*page2_, "back", 360, 420, &SelectFortifyPopup::onStonesBack);
    button(*page2_, "stone", 600, 420, &SelectFortifyPopup::onStonesConfirm);
    // Stays hidden after the build until showPopup picks a page.
    display_obj()->setVisible(false);
}

void SelectFortifyPopup::showPopup(int page) {
    initialize();
    page_ = page;
    display_obj()->setVisible(true);
    display_obj()->toFront();
    page1_->setVisible(page == 1);
    page2_->setVisible(page == 2);
    // Page 1 shows no numbers, and without a panel there is no need to read, so the page 2 texts
    // are left alone.
    if (page != 2 || !left_) return;
    const double need = left_->stoneNeeded();
    const double owned = numberField(store_.getAssetConsumeItems(), "fortifyGem");
    need_->setText(plat::numberToText(need));
    owned_->setText(plat::numberToText(owned));
    // Owning exactly the need is enough: 5 of 5 stays white with no notice, while 4 of 5 turns red
    // and shows it.
    const bool shortOf = owned < need;
    const Rgb colour = shortOf ? kShort : kEnough;
    owned_->setFillColor(plat::Color::rgb255(colour[0], colour[1], colour[2]));
    notice_->setVisible(shortOf);
}

void SelectFortifyPopup::close() {
    if (uiinitialized()) display_obj()->setVisible(false);
    page_ = 0;
}

void SelectFortifyPopup::onBack() {
    close();
    if (!left_) return;
    // The base is cleared before reset, so the panel resets with no base chosen; the other two
    // outcomes keep it.
    left_->clearBase();
    left_->setState("itemTouched");
    left_->reset();
}

void SelectFortifyPopup::onSelectEquip() {
    close();
    if (!left_) return;
    left_->setState("selectedEquip");
    left_->reset();
}

// Goes through showPopup, so the need and owned counts are refreshed each time page 2 opens.
void SelectFortifyPopup::onUseStones() { showPopup(2); }

void SelectFortifyPopup::onStonesBack() { showPopup(1); }

void SelectFortifyPopup::onStonesConfirm() {
    if (!left_) return;
    // The count is read again because it may have changed since the page was drawn. When it falls
    // short, page 2 stays open and the panel's state is untouched.
    if (numberField(store_.getAssetConsumeItems(), "fortifyGem") < left_->stoneNeeded()) {
        network_.ui().showLackPopup("stone");
        return;
    }
    close();
    left_->setState("selectedStone");
    left_->reset();
}

}  // namespace ov
