/*
 * Packs the place, font and look of a text into the TextSpec that newText takes. newClerkSpeech
 * builds on it and hands back an empty text without a colour set, for the caller to fill.
 */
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

std::shared_ptr<plat::Text> newClerkSpeech(UIBase& owner, const std::string& font, double x, double y) {
    auto text = owner.newText(textRequest(x, y, font, 22, std::nullopt, "", 360));
    text->setAnchor(0, 0);
    text->setAlpha(0.7);
    return text;
}

}  // namespace ov
