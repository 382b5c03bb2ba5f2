/*
 * Copies a text's words, place, width, font, size and colour into one TextSpec; an absent colour
 * stays absent.
 */
#include "growth/common/textspec.h"

namespace ov {

TextSpec textSpec(double x, double y, const std::string& font, double fontSize, std::optional<Rgb> color,
                  const std::string& text, double width) {
    TextSpec spec;
    spec.text = text;
    spec.x = x;
    spec.y = y;
    spec.width = width;
    spec.font = font;
    spec.fontSize = fontSize;
    spec.color = color;
    return spec;
}

}  // namespace ov
