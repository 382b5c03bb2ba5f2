#pragma once
// Long texts laid out in lines of a given width, breaking between any two
// characters (diary pages). Each line is one text object, top-left anchored,
// one "H" height below the previous.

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

class WrappedText : public plat::Group {
public:
    // Colours every line.
    void setFillColor(int r, int g, int b);
};

std::shared_ptr<WrappedText> newText(const Options& options);

}  // namespace ov::customwrapper
