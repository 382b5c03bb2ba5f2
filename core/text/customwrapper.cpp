/*
 * Breaks a text greedily into lines: a line grows character by character until its measured width
 * passes the limit, and the character that did not fit starts the next one. The breaks come from
 * the measuring function alone, so a caller can replace the font's metrics.
 */
#include "core/text/customwrapper.h"

#include <algorithm>

#include "platform/display/text.h"
#include "platform/text/utf8.h"

namespace ov::customwrapper {

TextSize measureTrueType(const std::string& text, const std::string& font, double size) {
    plat::Text probe({text, font, size, 0, 0, plat::TextAlign::Left});
    return {probe.contentWidth(), probe.contentHeight()};
}

void WrappedText::setFillColor(int r, int g, int b) {
    for (const auto& line : children()) line->setFillColor(plat::Color::rgb255(r, g, b));
}

std::shared_ptr<WrappedText> newText(const Options& o, const Measure& measure) {
    // When no function is given the reference binds to a temporary, which lives as long as the
    // reference does.
    const Measure& size = measure ? measure : Measure(measureTrueType);
    auto group = std::make_shared<WrappedText>();
    group->setAnchor(0, 0);
    const double lineHeight = size("H", o.font, o.size).height;
    const int count = plat::utf8Length(o.text);
    int lineNo = 0;
    // Characters first..last, 1-based, become one line.
    auto close = [&](int first, int last) {
        const std::string text = plat::utf8Sub(o.text, first, last);
        auto line = std::make_shared<plat::Text>(plat::TextOptions{text, o.font, o.size, 0, 0, plat::TextAlign::Left});
        line->setAnchor(0, 0);
        line->setPosition(0, lineHeight * lineNo++);
        group->insert(line);
        group->lineWidth_ = std::max(group->lineWidth_, size(text, o.font, o.size).width);
    };
    int start = 1;
    // With characters 10 wide and a limit of 35, "abcdefg" becomes "abc", "def" and "g". An empty
    // text never enters the loop and gives a group without lines.
    for (int i = 1; i <= count; ++i) {
        // A character wider than the whole width closes an empty line first.
        if (size(plat::utf8Sub(o.text, start, i), o.font, o.size).width > o.width) {
            close(start, i - 1);
            start = i;
        }
        if (i == count) close(start, count);
    }
    return group;
}

}  // namespace ov::customwrapper
