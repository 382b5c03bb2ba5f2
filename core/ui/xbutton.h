#pragma once
// The close button at the top-left corner (34, 33) of a window.

#include <functional>
#include <memory>

#include "platform/widget/button.h"

namespace ov::xbutton {

// Makes the button; a later call replaces the close callback.
void initialize(std::function<void()> onClose);
void removeAll();
// The button itself (null until initialize).
const std::shared_ptr<plat::Button>& display_obj();

}  // namespace ov::xbutton
