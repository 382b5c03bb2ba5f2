#pragma once
// Bitmap fonts for tests, which have no font files.

#include <initializer_list>
#include <string>

#include "platform/display/bitmap_text.h"

namespace ov::testing {

// Bitmap fonts made in code (tests have no font files): every glyph 10 by 20.
inline void registerTestBitmapFonts(std::initializer_list<const char*> names, const std::string& glyphs) {
    plat::BmFont font;
    font.lineHeight = 20;
    for (char c : glyphs) {
        plat::BmGlyph glyph;
        glyph.id = c;
        glyph.width = glyph.xadvance = 10;
        glyph.height = 20;
        font.glyphs[c] = glyph;
    }
    for (const char* name : names) plat::BitmapFonts::shared().registerFont(name, font, {"unused.png"});
}

}  // namespace ov::testing
