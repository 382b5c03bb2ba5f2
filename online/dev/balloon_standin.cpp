/*
 * Draws a speech bubble from three pictures and a label, hidden until showText fills it. Call
 * initialize first, since showText uses the label and middle piece it creates.
 */
#include "online/dev/balloon_standin.h"

namespace ov {

BalloonStandIn::BalloonStandIn() : UIBase({"images/ui/townmenu/townmenu.png", "imageAtlases.townmenu", false}) {}

void BalloonStandIn::initialize(LabelStyle textOptions) {
    UIBase::initialize();
    auto& root = *display_obj();
    addPicture(root, sheet(), "img_speech_1", -130, 0);
    middle_ = addPicture(root, sheet(), "img_speech_4", 0, 0);
    addPicture(root, sheet(), "img_speech_7", 130, 0);
    textOptions.color = plat::Color::rgb255(3, 0, 128);
    label_ = addLabel(root, "", std::move(textOptions), 0, 0);
    root.setVisible(false);
}

std::shared_ptr<plat::Group> BalloonStandIn::showText(const std::string& text, const std::string& tail) {
    display_obj()->setVisible(true);
    label_->setText(text);
    tail_ = tail;
    // A label width of 200 gives the middle piece a horizontal scale of 2; a width of zero leaves
    // the scale as it was.
    if (label_->options().width > 0) middle_->setXScale(label_->options().width / 100);
    return display_obj();
}

}  // namespace ov
