#include "core/ui/xbutton.h"

#include "core/ui/uibase.h"
#include "platform/runtime/runtime.h"

namespace ov::xbutton {

namespace {
struct State {
    std::shared_ptr<plat::Button> button;
    std::function<void()> onClose;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void initialize(std::function<void()> onClose) {
    State& s = state();
    s.onClose = std::move(onClose);
    if (s.button) return;
    plat::ButtonOptions options;
    options.sheet = loadSheet("imageAtlases.commonui" + languageSuffix(), "images/ui/commonui.png");
    options.defaultFrame = "btn_X_out";
    options.overFrame = "btn_X_press";
    options.onRelease = [](const plat::ButtonEvent&) {
        if (auto close = state().onClose) close();
    };
    s.button = plat::Button::create(std::move(options));
    s.button->setPosition(34, 33);
    plat::Runtime::current().stage().insert(s.button);
}

void removeAll() {
    State& s = state();
    if (s.button) s.button->removeSelf();
    s.button.reset();
}

const std::shared_ptr<plat::Button>& display_obj() { return state().button; }

}  // namespace ov::xbutton
