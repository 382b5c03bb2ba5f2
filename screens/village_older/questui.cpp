/*
 * Builds a hidden overlay; show keeps a callback, and the back button goes through hide, which
 * runs it.
 */
#include "screens/village_older/questui.h"

#include "online/popups/popup_parts.h"

namespace ov {

questui::questui(GameContext& context)
    : UIBase(context, {"images/ui/generalui.png", "imageAtlases.generalui", false}) {}

void questui::initialize() {
    UIBase::initialize();
    auto& root = *display_obj();
    newBlackBg();
    addPicture(root, sheet(), "quest", 480, 320);
    back_ = addButton(root, sheet(), "btn_back_out", "btn_back_press", 60, 50, [this] { hide(); });
    root.setVisible(false);
}

void questui::show(std::function<void()> next) {
    nextFunc = std::move(next);
    UIBase::show();
}

void questui::hide() {
    UIBase::hide();
    // Moved to a local first, so the callback may itself call show with a new one; an empty one is
    // skipped.
    if (auto next = std::move(nextFunc)) next();
}

}  // namespace ov
