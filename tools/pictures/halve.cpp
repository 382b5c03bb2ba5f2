/*
 * Averages each block of four points into a packed byte buffer and makes a bitmap of it.
 */
#include "tools/pictures/halve.h"

#include <vector>

namespace ov::pictures {

using placeholder::Bitmap;

Bitmap halve(const Bitmap& picture) {
    // Whole division drops an odd last column or row: 5 by 3 becomes 2 by 1.
    const int width = picture.width() / 2, height = picture.height() / 2;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const placeholder::Rgba p = picture.pixel(2 * x + dx, 2 * y + dy);
                    // Channels are summed separately, without weighting by alpha. A sum of 255
                    // gives (255 + 2) / 4 = 64, and 765 gives 191.
                    r += p.r, g += p.g, b += p.b, a += p.a;
                }
            }
            // Rounded to the nearest.
            for (int sum : {r, g, b, a}) rows[at++] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    }
    return Bitmap::fromRows(rows.data(), width, height, width * 4);
}

}  // namespace ov::pictures
