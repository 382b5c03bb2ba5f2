/*
 * Derives a repeatable colour from a name by hashing it and converting hue, saturation and value
 * to RGB. It also picks a label colour by brightness.
 */
#include "tools/placeholder/placeholder_color.h"

#include <cmath>
#include <cstdint>

namespace ov::placeholder {

namespace {

// 32-bit FNV-1a. Overflow wraps by design, and unsigned char keeps bytes above 127 from being
// sign-extended.
std::uint32_t fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

}  // namespace

Rgba placeholderColor(const std::string& frameName) {
    std::uint32_t hash = fnv1a(frameName);
    // Hue from the hash; saturation and value kept in a band that stays readable.
    double h = (hash % 360) / 60.0;
    // The shifts draw on other bits than the hue does; saturation runs from 0.45 to 0.84 and value
    // from 0.55 to 0.94.
    double s = 0.45 + ((hash >> 9) % 40) / 100.0;
    double v = 0.55 + ((hash >> 17) % 40) / 100.0;
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto to255 = [m](double channel) { return static_cast<std::uint8_t>(std::lround((channel + m) * 255)); };
    return {to255(r), to255(g), to255(b), 255};
}

Rgba labelColorOn(Rgba bg) {
    // Green weighs most, as the eye sees it brightest: pure yellow gives about 226 and a black
    // label, pure blue about 29 and a white one.
    double luminance = 0.299 * bg.r + 0.587 * bg.g + 0.114 * bg.b;
    return luminance > 140 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
}

}  // namespace ov::placeholder
