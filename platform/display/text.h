#pragma once
// TrueType text (UTF-8) through SDL2_ttf. Font names are the game's
// ("SeoulHangangEB", "NanumGothic", ...), mapped to files by the settings'
// "fonts" table; "default" stands in for any name not listed. width 0 keeps
// one line (breaking only at "\n"); a width wraps lines to it; height 0 fits
// the lines, a height fixes the box. The text is drawn white and tinted by
// the fill colour.

#include <memory>
#include <string>

#include "platform/display/node.h"

namespace plat {

class Texture;

enum class TextAlign { Left, Center, Right };

struct TextOptions {
    std::string text;
    std::string font = "default";
    double fontSize = 14;
    double width = 0, height = 0;
    TextAlign align = TextAlign::Left;
};

// Which file each font name uses; the runtime fills it from the settings.
class FontLibrary {
public:
    static FontLibrary& shared();
    // fonts: {"name": "/path/to/file.ttf", ...}; anything else clears the table.
    void setMapping(const Json& fonts);
    // The mapped file, the name itself when it is a readable file, else the
    // "default" entry; raises when none applies.
    std::string pathFor(const std::string& name) const;
    // Whether the font drawn for `name` has a glyph of its own for a code point.
    bool providesGlyph(const std::string& name, char32_t codePoint) const;

private:
    Json mapping_ = Json::object();
};

class Text : public DisplayObject {
public:
    explicit Text(TextOptions options);

    const std::string& text() const { return options_.text; }
    void setText(std::string text);
    const TextOptions& options() const { return options_; }
    void setFontSize(double size);

    Bounds localBounds() const override;

protected:
    void drawContent(const DrawContext& ctx) const override;

private:
    void rasterize() const;

    TextOptions options_;
    mutable std::shared_ptr<Texture> raster_;
    mutable bool dirty_ = true;
    mutable double width_ = 0, height_ = 0;
};

}  // namespace plat
