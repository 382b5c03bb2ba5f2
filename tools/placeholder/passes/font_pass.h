#pragma once
// The font pass: the bitmap fonts the game registers, rendered from the Nanum
// TrueType fonts as BMFont text files with PNG pages. Which fonts, glyphs and
// sizes comes from the data file "fonts.json" of the tool.

#include <string>
#include <vector>

#include "platform/text/bmfont.h"
#include "tools/placeholder/bitmap.h"
#include "tools/placeholder/job.h"

namespace ov::placeholder {

struct BitmapFontSpec {
    std::string file;  // "num_topmain.fnt", a bare name below the output folder
    std::string gameFont;  // a font name the settings map to a TrueType file
    int size = 24;
    std::string glyphs;  // UTF-8, every character the font must hold
    Rgba colour{255, 255, 255, 255};
    int outline = 0;
};

std::vector<BitmapFontSpec> readFontSpecs(const Job& job);

struct RenderedFont {
    plat::BmFont font;
    std::vector<Bitmap> pages;  // by page id, named in font.pages
};

RenderedFont renderFont(const Job& job, const BitmapFontSpec& fontJob);

void renderFonts(const Job& job);

}  // namespace ov::placeholder
