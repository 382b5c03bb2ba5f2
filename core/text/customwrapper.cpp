#include "core/text/customwrapper.h"

#include "platform/display/text.h"
#include "platform/text/utf8.h"

namespace ov::customwrapper {

namespace {
double measure(const std::string& text, const Options& o, bool height) {
    plat::Text probe({text, o.font, o.size, 0, 0, plat::TextAlign::Left});
    return height ? probe.contentHeight() : probe.contentWidth();
}
}  // namespace

void WrappedText::setFillColor(int r, int g, int b) {
    for (const auto& line : children()) line->setFillColor(plat::Color::rgb255(r, g, b));
}

std::shared_ptr<WrappedText> newText(const Options& o) {
    auto group = std::make_shared<WrappedText>();
    group->setAnchor(0, 0);
    const double lineHeight = measure("H", o, true);
    const int count = plat::utf8Length(o.text);
    int lineNo = 0;
    // Characters first..last, 1-based, become one line.
    auto close = [&](int first, int last) {
        auto line = std::make_shared<plat::Text>(
            plat::TextOptions{plat::utf8Sub(o.text, first, last), o.font, o.size, 0, 0, plat::TextAlign::Left});
        line->setAnchor(0, 0);
        line->setPosition(0, lineHeight * lineNo++);
        group->insert(line);
    };
    int start = 1;
    for (int i = 1; i <= count; ++i) {
        // A character wider than the whole width closes an empty line first.
        if (measure(plat::utf8Sub(o.text, start, i), o, false) > o.width) {
            close(start, i - 1);
            start = i;
        }
        if (i == count) close(start, count);
    }
    return group;
}

}  // namespace ov::customwrapper
