// Bitmap font files from resource packs; what reads also writes back as read.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/bmfont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::BmFont font;
    try {
        font = plat::parseBmFont(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const plat::BmFontError&) {
        return 0;
    }
    (void)font.glyph('A');
    (void)font.kerning('A', 'V');
    try {
        if (!(plat::parseBmFont(plat::formatBmFont(font)) == font)) std::abort();
    } catch (const plat::BmFontError&) {
        // The writer refuses what it cannot write faithfully (a quote in a name).
    }
    return 0;
}
