#pragma once
// A TrueType font at one size, through SDL2_ttf, rendering into Bitmaps.

#include <filesystem>
#include <memory>
#include <string>

#include "tools/placeholder/bitmap.h"

namespace ov::placeholder {

class TtfFont {
public:
    // Raises a ToolError naming the file when it cannot be opened.
    TtfFont(const std::filesystem::path& file, int pointSize, int outline = 0);
    ~TtfFont();
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    int pointSize() const { return size_; }
    int outline() const { return outline_; }
    // Line height and the distance from its top to the baseline, outline included.
    int lineHeight() const;
    int ascent() const;
    bool hasGlyph(char32_t codePoint) const;
    // The pen advance of a glyph, outline included.
    int advance(char32_t codePoint) const;
    // Width of a line of text.
    int textWidth(const std::string& utf8) const;
    // The text in the colour, with a black outline of outline() points when set;
    // an empty picture for empty text.
    Bitmap render(const std::string& utf8, Rgba colour) const;

private:
    struct Handle;
    std::unique_ptr<Handle> fill_, stroke_;
    int size_, outline_;
};

}  // namespace ov::placeholder
