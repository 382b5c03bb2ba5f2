#pragma once
// Reading a rendered frame for placeholder art: how many pixels in a box show
// a frame's placeholder colour.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/placeholder/placeholder_color.h"

namespace ov::testing {

// Pixels within 3 of the frame's colour in the box x0..x1, y0..y1 of RGBA rows.
inline int countFrameColour(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& frame,
                            int x0, int y0, int x1, int y1) {
    const auto colour = placeholder::placeholderColor(frame);
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            const auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            n += std::abs(p[0] - colour.r) <= 3 && std::abs(p[1] - colour.g) <= 3 && std::abs(p[2] - colour.b) <= 3;
        }
    }
    return n;
}

}  // namespace ov::testing
