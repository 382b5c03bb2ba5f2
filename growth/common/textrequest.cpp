#include "growth/common/textrequest.h"

namespace ov {

TextSpec textRequest(double x, double y, const std::string& font, double fontSize, std::optional<Rgb> color,
                     const std::string& text, double width) {
    TextSpec request;
    request.text = text;
    request.x = x;
    request.y = y;
    request.width = width;
    request.font = font;
    request.fontSize = fontSize;
    request.color = color;
    return request;
}

}  // namespace ov
