#pragma once
// Text requests for the UI base's newText, written in one call.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/uibase.h"

namespace ov {

using Rgb = std::array<int, 3>;

// A one-line text at (x, y); a width wraps it.
TextSpec textRequest(double x, double y, const std::string& font, double fontSize,
                     std::optional<Rgb> color = std::nullopt, const std::string& text = "", double width = 0);

// A shop clerk's line in a speech balloon: 22 points, 360 wide, anchored at
// its top left, at 0.7 opacity (equipment shop, rebirth).
std::shared_ptr<plat::Text> newClerkSpeech(UIBase& owner, const std::string& font, double x, double y);

}  // namespace ov
