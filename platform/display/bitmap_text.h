#pragma once
// Bitmap-font text: BMFont fonts (.fnt + PNG pages, parsed by
// platform/text/bmfont.h) registered under a name; a name registered again
// uses the later file. Texts lay glyphs out on the font's lines ("\n" breaks)
// and are tinted by the fill colour; the anchor applies to the laid-out box.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/node.h"
#include "platform/text/bmfont.h"

namespace plat {

class Texture;

struct BitmapFontFace {
    BmFont font;
    std::vector<std::string> pagePaths;  // by page id
};

class BitmapFonts {
public:
    static BitmapFonts& shared();
    // Reads the .fnt now (raises a ScriptError naming the problem); pages load on first draw.
    void registerFont(const std::string& name, const std::string& fntPath);
    // A font made in code; page paths are the PNG files.
    void registerFont(const std::string& name, BmFont font, std::vector<std::string> pagePaths);
    // Raises when no font has that name.
    std::shared_ptr<const BitmapFontFace> find(const std::string& name) const;
    bool has(const std::string& name) const { return faces_.count(name) != 0; }

private:
    std::map<std::string, std::shared_ptr<const BitmapFontFace>> faces_;
};

class BitmapText : public DisplayObject {
public:
    // Raises when the font is not registered.
    BitmapText(const std::string& fontName, std::string text);

    const std::string& text() const { return text_; }
    void setText(std::string text);

    Bounds localBounds() const override { return anchoredBox(width_, height_); }

protected:
    void drawContent(const DrawContext& ctx) const override;

private:
    struct Placed {
        const BmGlyph* glyph;
        double x, y;
    };
    void layout();

    std::shared_ptr<const BitmapFontFace> face_;
    mutable std::vector<std::shared_ptr<Texture>> pages_;
    std::string text_;
    std::vector<Placed> placed_;
    double width_ = 0, height_ = 0;
};

}  // namespace plat
