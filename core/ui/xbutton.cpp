/*
 * Puts a close button straight on the stage and routes its release to a replaceable callback.
 * Because it is not in the window's own group, removeAll() has to take it off, which the
 * destructor also does.
 */
#include "core/ui/xbutton.h"

#include "core/ui/uibase.h"
#include "platform/runtime/runtime.h"

namespace ov {

void XButton::initialize(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    if (button_) return;
    plat::ButtonOptions options;
    options.sheet =
        loadSheet(context_, "imageAtlases.commonui" + languageSuffix(context_.gateway()), "images/ui/commonui.png");
    options.defaultFrame = "btn_X_out";
    options.overFrame = "btn_X_press";
    // A copy of the callback runs: it may replace itself.
    options.onRelease = alive_.guard([this](const plat::ButtonEvent&) {
        if (auto close = onClose_) close();
    });
    button_ = plat::Button::create(std::move(options));
    button_->setPosition(34, 33);
    context_.runtime().stage().insert(button_);
}

void XButton::removeAll() {
    if (button_) button_->removeSelf();
    // A null button_ lets initialize() build a new one.
    button_.reset();
}

}  // namespace ov
