#pragma once
// The demo scene's art, painted in code into a folder so the scene needs no
// resource pack: a sheet PNG for the platform_demo descriptor, a plain
// image, a mask and a bitmap font of the digits.

#include <cstdint>
#include <string>
#include <vector>

namespace plat::demo {

// Colours the pixel tests look for.
struct Rgb {
    std::uint8_t r, g, b;
};
inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kMagenta{255, 0, 255},
    kCyan{0, 255, 255}, kWhite{255, 255, 255}, kOrange{255, 128, 0};

// Writes sheet.png (the descriptor's layout), red.png, orange.png, mask.png
// and digits.fnt + digits.png into folder.
void paintDemoArt(const std::string& folder, const std::string& fontPath);

}  // namespace plat::demo
