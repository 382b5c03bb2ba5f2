#pragma once
// Bitmap fonts in the BMFont text format: an "info" line, a "common" line,
// one "page" line per PNG page, "chars"/"char" lines and optional "kerning"
// lines, each a tag followed by key=value pairs in any order (values may be
// quoted). Page files are bare names, looked up next to the .fnt file.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// A malformed font file: the message names the file and the line.
class BmFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BmGlyph {
    int id = 0;  // the Unicode code point
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
    int chnl = 15;

    bool operator==(const BmGlyph&) const = default;
};

struct BmFont {
    // info
    std::string face;
    int size = 0;
    bool bold = false, italic = false, unicode = true, smooth = true;
    int padding[4] = {0, 0, 0, 0};  // up, right, down, left
    int spacing[2] = {0, 0};  // horizontal, vertical
    // common
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
    // Page file names by page id.
    std::vector<std::string> pages;
    std::map<int, BmGlyph> glyphs;
    std::map<std::pair<int, int>, int> kernings;

    // Null when the font has no glyph for the code point.
    const BmGlyph* glyph(int codePoint) const;
    // The extra advance between two code points, 0 when none is given.
    int kerning(int first, int second) const;

    bool operator==(const BmFont&) const = default;
};

// Parses the text of a .fnt file; sourceName only labels error messages.
// Throws BmFontError on anything malformed; never reads past the text.
BmFont parseBmFont(std::string_view text, const std::string& sourceName = "font");
// Reads and parses a .fnt file. Throws BmFontError when it cannot be read.
BmFont loadBmFont(const std::string& path);
// Writes the font in the same text format (what the placeholder tool ships).
// Throws BmFontError for a font its reader would refuse or read differently
// (a quotation mark or line break in a name, a page gap, ...).
std::string formatBmFont(const BmFont& font);

}  // namespace plat
