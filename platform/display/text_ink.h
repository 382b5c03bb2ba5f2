#pragma once
// Where a text's lines are drawn inside its box: a wrap width or a fixed box
// may be wider than the words, and lines past a fixed box are cut. For tools
// that judge a layout; drawing needs none of it.

#include "platform/display/text.h"

namespace plat {

struct TextInk {
    Bounds box;  // in the text's local coordinates; empty for an empty text
    bool cut = false;  // the lines do not fit a fixed box
};

TextInk inkOf(const Text& text);

}  // namespace plat
