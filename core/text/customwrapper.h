#pragma once
// Long texts laid out in lines of a given width, breaking between any two
// characters (diary pages). Each line is one text object, top-left anchored,
// one "H" height below the previous.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/node.h"

namespace ov::customwrapper {

struct Options {
    std::string text;
    double width = 960;
    std::string font = "default";
    double size = 14;
};

// How wide or tall one line of text is drawn in a font and size; the default
// asks the TrueType font, tests hand in fixed metrics.
struct TextSize {
    double width = 0, height = 0;
};
using Measure = std::function<TextSize(const std::string& text, const std::string& font, double size)>;

class WrappedText : public plat::Group {
public:
    // Colours every line.
    void setFillColor(int r, int g, int b);
    // The width of the widest line, as measured when it was laid out.
    double lineWidth() const { return lineWidth_; }

private:
    friend std::shared_ptr<WrappedText> newText(const Options&, const Measure&);
    double lineWidth_ = 0;
};

std::shared_ptr<WrappedText> newText(const Options& options, const Measure& measure = {});

// The TrueType metrics of a one-line text.
TextSize measureTrueType(const std::string& text, const std::string& font, double size);

}  // namespace ov::customwrapper
