/*
 * Lays out text with SDL_ttf, copies it into a texture and measures its visible pixels.
 * FontLibrary turns a font name into a path, openFont keeps one open font per path and size, and
 * Lines renders and places the text for both rasterize and inkOf. Text renders late: setters mark
 * it dirty, and the next call for bounds or drawing makes the raster. The fill colour is applied
 * at draw time and needs no new raster.
 */
#include "platform/display/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>

#include "platform/app/error.h"
#include "platform/display/text_ink.h"
#include "platform/display/texture.h"
#include "platform/storage/regular_file.h"

namespace plat {

namespace {

// Fonts stay open until the process ends: there are a handful of faces and sizes.
class OpenFonts {
public:
    // Fonts must be closed before TTF_Quit, which is called only if TTF_Init succeeded.
    ~OpenFonts() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
        if (started_) TTF_Quit();
    }
    TTF_Font* get(const std::string& path, int size) {
        if (!started_) {
            check(TTF_Init() == 0, std::string("cannot start the font engine: ") + TTF_GetError());
            started_ = true;
        }
        // The size is part of the key because an open font has one size. A font that fails to open
        // is not stored, so a later call tries again.
        auto it = fonts_.find({path, size});
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) raise("cannot open font \"" + path + "\": " + TTF_GetError());
        fonts_.emplace(std::make_pair(path, size), font);
        return font;
    }

private:
    bool started_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

TTF_Font* openFont(const std::string& path, int size) {
    static OpenFonts fonts;
    return fonts.get(path, size);
}

int wrapAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// The lines of a text as SDL_ttf lays them out (null for an empty text), and the box they get.
struct Lines {
    SDL_Surface* surface = nullptr;  // ABGR8888
    int width = 0, height = 0;  // of the lines
    double boxWidth = 0, boxHeight = 0;
    int left = 0;  // where the lines start in the box, by the alignment

    explicit Lines(const TextOptions& options) {
        // Rounded to whole points and at least 1: 15.5 becomes 16, and 0.3 becomes 1.
        TTF_Font* font = openFont(FontLibrary::shared().pathFor(options.font),
                                  std::max(1, static_cast<int>(std::lround(options.fontSize))));
        // The open font is shared and remembers its alignment, so this is set before every render.
        TTF_SetFontWrappedAlign(font, wrapAlign(options.align));
        const int wrap = options.width > 0 ? static_cast<int>(options.width) : 0;
        // Rendered white, leaving the colour to the draw. A wrap of 0 breaks lines only at line
        // breaks in the text.
        SDL_Surface* rendered = options.text.empty() ? nullptr
                                                     : TTF_RenderUTF8_Blended_Wrapped(font, options.text.c_str(),
                                                                                      SDL_Color{255, 255, 255, 255},
                                                                                      static_cast<Uint32>(wrap));
        // On a little-endian machine this format lies in memory as R, G, B, A, which is why inkOf
        // finds alpha at offset 3.
        surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        width = surface ? surface->w : 0;
        // With no surface, an empty text still gets the height of one line.
        height = surface ? surface->h : TTF_FontHeight(font);
        boxWidth = options.width > 0 ? options.width : width;
        boxHeight = options.height > 0 ? options.height : height;
        const int w = static_cast<int>(std::ceil(boxWidth));
        left = options.align == TextAlign::Left ? 0 : options.align == TextAlign::Center ? (w - width) / 2 : w - width;
    }
    ~Lines() {
        if (surface) SDL_FreeSurface(surface);
    }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
};

}  // namespace

// Renders the text again and scans its alpha, since a Text keeps no pixels of its own to read
// here. The result is in the same coordinates as localBounds.
TextInk inkOf(const Text& text) {
    if (text.text().empty()) return {};
    const Lines lines(text.options());
    if (!lines.surface) return {};
    // The drawn pixels: a wrapped text's lines come on a surface as wide as the wrap.
    const int w = static_cast<int>(std::ceil(lines.boxWidth)), h = static_cast<int>(std::ceil(lines.boxHeight));
    // Starts as an inside-out range that the first inked pixel sets right; right still at -1 after
    // the scan means no ink.
    int left = w, right = -1, top = h, bottom = -1;
    for (int row = 0; row < std::min(h, lines.height); ++row) {
        // Rows are pitch bytes apart, which can be more than width * 4.
        const auto* src = static_cast<const std::uint8_t*>(lines.surface->pixels) + row * lines.surface->pitch;
        for (int col = 0; col < lines.width; ++col) {
            const int x = lines.left + col;
            if (x < 0 || x >= w || src[col * 4 + 3] == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, row), bottom = std::max(bottom, row);
        }
    }
    TextInk ink;
    // Compares the size of the laid-out lines, not the ink, and is set even when no inked pixel
    // was found.
    ink.cut = lines.height > h || lines.width > w;
    if (right < 0) return ink;
    const Bounds box = text.localBounds();
    // The scan gives pixel numbers, so the far edges need 1 more: ink in columns 3 to 7 spans 3 to
    // 8.
    ink.box = Bounds::of(box.xMin + left, box.yMin + top, box.xMin + right + 1, box.yMin + bottom + 1);
    return ink;
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

// Replaces the whole mapping; a value that is not an object counts as an empty one. Texts already
// rendered keep their raster until a setter marks them dirty.
void FontLibrary::setMapping(const Json& fonts) { mapping_ = fonts.is_object() ? fonts : Json::object(); }

// The mapping wins over a file of the same name, and "default" comes last. Mapped paths are not
// checked here; a wrong one raises when the font is opened.
std::string FontLibrary::pathFor(const std::string& name) const {
    if (auto it = mapping_.find(name); it != mapping_.end() && it->is_string()) return it->get<std::string>();
    if (!name.empty() && isRegularFile(name)) return name;
    if (auto it = mapping_.find("default"); it != mapping_.end() && it->is_string()) return it->get<std::string>();
    raise("no font file for \"" + name + "\" (settings \"fonts\")");
}

bool FontLibrary::providesGlyph(const std::string& name, char32_t codePoint) const {
    // Which glyphs a face has does not depend on the size, so one fixed size serves. The font
    // stays open afterwards.
    return TTF_GlyphIsProvided32(openFont(pathFor(name), 16), static_cast<Uint32>(codePoint)) != 0;
}

Text::Text(TextOptions options) : options_(std::move(options)) {}

void Text::setText(std::string text) {
    // Setting the same text again costs no new render.
    if (text == options_.text) return;
    options_.text = std::move(text);
    dirty_ = true;
}

void Text::setFontSize(double size) {
    options_.fontSize = size;
    dirty_ = true;
}

// The size is known only after layout, so asking for the bounds may render the text.
Bounds Text::localBounds() const {
    rasterize();
    return anchoredBox(width_, height_);
}

void Text::rasterize() const {
    if (!dirty_) return;
    dirty_ = false;
    const Lines lines(options_);
    width_ = lines.boxWidth;
    height_ = lines.boxHeight;
    int w = static_cast<int>(std::ceil(width_)), h = static_cast<int>(std::ceil(height_));
    // Zeroes are transparent pixels. Each side is at least 1, so an empty text with no width still
    // makes a valid texture.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(w, 1)) * std::max(h, 1) * 4, 0);
    if (lines.surface) {
        for (int row = 0; row < std::min(h, lines.height); ++row) {
            const auto* src = static_cast<const std::uint8_t*>(lines.surface->pixels) + row * lines.surface->pitch;
            for (int col = 0; col < lines.width; ++col) {
                int x = lines.left + col;
                // Clips lines that stick out sideways; without it they would land in a
                // neighbouring row or outside the buffer.
                if (x < 0 || x >= w) continue;
                std::copy(src + col * 4, src + col * 4 + 4,
                          pixels.begin() + (static_cast<std::ptrdiff_t>(row) * w + x) * 4);
            }
        }
    }
    raster_ = std::make_shared<Texture>(std::max(w, 1), std::max(h, 1), std::move(pixels), "text");
}

void Text::drawContent(const DrawContext& ctx) const {
    // Needed although localBounds does it too: the arguments of drawQuad have no fixed order, so
    // raster_ could be read before it is renewed.
    rasterize();
    if (options_.text.empty()) return;
    ctx.drawQuad(localBounds(), 0, 0, 1, 1, fillColor(), raster_.get());
}

}  // namespace plat
