#pragma once
// Small building pieces the service popups share: texts, sheet pictures
// and two-frame buttons placed into a group.

#include <functional>
#include <memory>
#include <string>

#include "core/functions.h"
#include "platform/display/node.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/widget/button.h"

namespace ov {

struct LabelStyle {
    std::string font;
    double fontSize = 22;
    plat::Color color{1, 1, 1, 1};
    double width = 0;  // wrapping width; 0 is one line
    plat::TextAlign align = plat::TextAlign::Center;
};

std::shared_ptr<plat::Text> addLabel(plat::Group& parent, std::string text, LabelStyle style, double x, double y);
// A picture of one sheet frame; raises "<frame> is not exits!" when missing.
std::shared_ptr<plat::Sprite> addPicture(plat::Group& parent, const std::shared_ptr<plat::ImageSheet>& sheet,
                                         const std::string& frame, double x, double y);
// A button of two frames that runs onRelease for a release on it.
std::shared_ptr<plat::Button> addButton(plat::Group& parent, const std::shared_ptr<plat::ImageSheet>& sheet,
                                        const std::string& normal, const std::string& pressed, double x, double y,
                                        std::function<void()> onRelease);

}  // namespace ov
