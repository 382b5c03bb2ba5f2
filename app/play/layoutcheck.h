#pragma once
// What a reader of the screen would stumble on, found on the display tree as
// it is shown: a text that leaves the picture it is drawn on, is cut by its
// own fixed box, or is partly hidden by a picture of its own group drawn over
// it; two texts, or a text and a button, on top of each other; a text or a
// button partly off the 960 x 640 screen. Each finding is one line, e.g.
//   overlap "Loot Items" button "btn_start_out"
// Only the lines' ink counts for a text (a wrap width may be wider than its
// words) and only what a clipping container lets through; a few points of
// touching are allowed.

#include <string>
#include <vector>

#include "platform/display/node.h"

namespace ov {

std::vector<std::string> findLayoutFaults(const plat::Group& root);

}  // namespace ov
