#pragma once
// Text requests for the UI base's newText, written in one call.

#include <array>
#include <optional>
#include <string>

#include "core/ui/uibase.h"

namespace ov {

using Rgb = std::array<int, 3>;

// A one-line text at (x, y); a width wraps it.
TextSpec textRequest(double x, double y, const std::string& font, double fontSize,
                     std::optional<Rgb> color = std::nullopt, const std::string& text = "", double width = 0);

}  // namespace ov
