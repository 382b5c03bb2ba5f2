#pragma once
// Texts with simple markup: "br" breaks the line, "a" makes a touchable link
// (opens its href and tells the application "onChoice"), "img" places a
// picture, "font" changes size, colour and face. Lines break only at "br".

#include <array>
#include <memory>
#include <string>

#include "platform/display/node.h"
#include "platform/json/json_util.h"

namespace ov {

class GameContext;

struct MLTextStyle {
    std::string font = "default";
    double fontSize = 12;
    std::array<int, 3> fontColor{0, 0, 0};
    double spaceWidth = 1;
    double lineHeight = 12;
    std::array<int, 3> linkColor1{0, 0, 255};
    std::array<int, 3> linkColor2{255, 0, 255};
};

struct mltext {
    // The laid-out text in a group; x and y are its top-left start.
    static std::shared_ptr<plat::Group> newMLText(GameContext& context, const std::string& text, double x = 0,
                                                  double y = 0, const MLTextStyle& style = {});
};

// Copies every field of source into target (a new record when none) and returns it.
plat::Json shallowCopy(const plat::Json& source, plat::Json target = plat::Json::object());

}  // namespace ov
