#pragma once
// The close button at the top-left corner (34, 33) of a window. The window
// that shows one owns it: the button goes with its owner.

#include <functional>
#include <memory>

#include "platform/app/life_token.h"
#include "platform/widget/button.h"

namespace ov {

class GameContext;

class XButton {
public:
    // The context outlives the button.
    explicit XButton(GameContext& context) : context_(context) {}
    ~XButton() { removeAll(); }
    XButton(const XButton&) = delete;
    XButton& operator=(const XButton&) = delete;

    // Makes the button on the context's stage; a later call replaces the
    // close callback.
    void initialize(std::function<void()> onClose);
    void removeAll();
    // The button itself (null until initialize).
    const std::shared_ptr<plat::Button>& display_obj() const { return button_; }

private:
    GameContext& context_;
    std::shared_ptr<plat::Button> button_;
    std::function<void()> onClose_;
    plat::LifeToken alive_;
};

}  // namespace ov
