/*
 * Draws a plain village from coloured rectangles and a balloon, and keeps the three button blocks
 * so that they can be hidden and shown together. initialize has to run first, since the other
 * methods, apart from removeAll, use the blocks or the balloon without a null check. dataReset
 * reads the gateway's mail list afresh each time and keeps no count of its own.
 */
#include "online/dev/village_standin.h"

#include "core/functions.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

std::shared_ptr<plat::Rect> block(plat::Group& parent, double x, double y, double w, double h, plat::Color color) {
    auto rect = std::make_shared<plat::Rect>(w, h);
    rect->setPosition(x, y);
    rect->setFillColor(color);
    parent.insert(rect);
    return rect;
}

}  // namespace

void VillageStandIn::initialize(plat::Group& parent) {
    block(parent, 480, 320, plat::Runtime::kContentWidth, plat::Runtime::kContentHeight, plat::Color::rgb255(96, 140, 88));
    block(parent, 480, 560, plat::Runtime::kContentWidth, 160, plat::Color::rgb255(150, 120, 80));
    left_ = block(parent, 60, 320, 90, 360, plat::Color::rgb255(70, 70, 120));
    right_ = block(parent, 900, 320, 90, 360, plat::Color::rgb255(70, 70, 120));
    talk_ = block(parent, 480, 600, 200, 60, plat::Color::rgb255(200, 170, 60));
    mailBalloon_ = std::make_shared<Balloon>();
    mailBalloon_->initialize();
    parent.insert(mailBalloon_->display_obj());
    mailBalloon_->display_obj()->setPosition(200, 200);
}

void VillageStandIn::hideButtons() {
    // The list holds pointers to the members, so the shared pointers are not copied.
    for (auto* part : {&left_, &right_, &talk_}) (*part)->setVisible(false);
}

void VillageStandIn::onClose() {
    for (auto* part : {&left_, &right_, &talk_}) (*part)->setVisible(true);
}

// No mails hides the balloon; with three, "3" is passed for the %s of the English text, or of the
// Korean one under any other language.
void VillageStandIn::dataReset() {
    const std::size_t count = network_.getMails().size();
    if (count == 0) {
        mailBalloon_->hide();
        return;
    }
    const bool english = network_.getLanguage() == kLanguageEnglish;
    mailBalloon_->showText(fillText(english ? "You've got %s mails! " : "편지가 %s개 왔어요!", {std::to_string(count)}),
                           "right");
}

void VillageStandIn::removeAll() {
    if (mailBalloon_) mailBalloon_->removeAll();
}

}  // namespace ov
