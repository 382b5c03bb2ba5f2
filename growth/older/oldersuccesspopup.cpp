/*
 * Builds a backdrop group and a panel once, then shows and hides the two together, with open_
 * following them. showPopup builds on demand, so it does not depend on an earlier initialize.
 */
#include "growth/older/oldersuccesspopup.h"

#include "growth/common/recordfields.h"
#include "growth/older/fortifyleft.h"
#include "platform/runtime/runtime.h"

namespace ov {

OlderSuccessPopup::OlderSuccessPopup(GameContext& context) : UIBase(context, equipFortifySheet()) {}

void OlderSuccessPopup::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    bg_ = std::make_shared<plat::Group>();
    bg_->insert(blackBackdrop(plat::Runtime::kContentWidth * 1.2));
    newImage("img_old_success")->setPosition(480, 300);
    icon_ = newIcon("sword_dummy");
    icon_->setPosition(480, 300);
    auto alive = alive_.watch();
    newButton({"btn_old_ok_out",
               "btn_old_ok_press",
               [this, alive] {
                   if (alive) close();
               },
               {}})
        ->setPosition(480, 450);
    // Hides what was just built until showPopup is called.
    close();
}

void OlderSuccessPopup::run() { close(); }

void OlderSuccessPopup::showPopup(const plat::Json& item) {
    initialize();
    setIcon(*icon_, textField(item, "fileName"));
    bg_->setVisible(true);
    UIBase::display_obj()->setVisible(true);
    // The backdrop is raised first so that the panel ends up above it.
    bg_->toFront();
    UIBase::display_obj()->toFront();
    open_ = true;
}

void OlderSuccessPopup::close() {
    // run may come before initialize, when bg_ is still null.
    if (!uiinitialized()) return;
    bg_->setVisible(false);
    UIBase::display_obj()->setVisible(false);
    open_ = false;
}

}  // namespace ov
