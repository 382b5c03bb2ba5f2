/*
 * Opens a TrueType font through SDL2_ttf, measures text and renders it to bitmaps. An outlined
 * font is opened twice: the plain handle measures and draws the face, the second draws the rim
 * behind it. The measuring methods add the outline themselves, since the plain handle knows
 * nothing of it.
 */
#include "tools/placeholder/ttf_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "tools/placeholder/job.h"

namespace ov::placeholder {

namespace {

// SDL2_ttf is set up once for the whole process.
void ensureTtf() {
    // If starting fails, the throw leaves the static unset, so the next font tries again.
    static const bool ready = [] {
        if (TTF_Init() != 0) throw ToolError(std::string("SDL2_ttf does not start: ") + TTF_GetError());
        return true;
    }();
    (void)ready;
}

// Takes over the surface and frees it even when the conversion fails, so callers must not use it
// afterwards. The row pitch is passed on because rows may be padded.
Bitmap fromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) throw ToolError(std::string("cannot convert a text picture: ") + SDL_GetError());
    Bitmap out = Bitmap::fromRows(rgba->pixels, rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

struct TtfFont::Handle {
    TTF_Font* font = nullptr;
    ~Handle() {
        if (font) TTF_CloseFont(font);
    }
};

TtfFont::TtfFont(const std::filesystem::path& file, int pointSize, int outline)
    : fill_(std::make_unique<Handle>()),
      size_(pointSize),
      outline_(outline) {
    ensureTtf();
    fill_->font = TTF_OpenFont(file.string().c_str(), pointSize);
    if (!fill_->font) throw ToolError("cannot open font " + file.string() + ": " + TTF_GetError());
    if (outline > 0) {
        // The outline is a state of the open font, so setting it on the fill font would change its
        // measurements and its face. If this open fails, the handle already held in fill_ is still
        // closed.
        stroke_ = std::make_unique<Handle>();
        stroke_->font = TTF_OpenFont(file.string().c_str(), pointSize);
        if (!stroke_->font) throw ToolError("cannot open font " + file.string() + ": " + TTF_GetError());
        TTF_SetFontOutline(stroke_->font, outline);
    }
}

// Defined here because unique_ptr needs the complete Handle to delete it, and the header only
// declares it.
TtfFont::~TtfFont() = default;

// The outline adds a strip above and below, hence twice; the ascent counts only the one above.
int TtfFont::lineHeight() const { return TTF_FontHeight(fill_->font) + 2 * outline_; }
int TtfFont::ascent() const { return TTF_FontAscent(fill_->font) + outline_; }

bool TtfFont::hasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(fill_->font, c) != 0; }

int TtfFont::advance(char32_t c) const {
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(fill_->font, c, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    // The outline counts once per glyph here but twice per line in textWidth: with outline 2 an
    // advance of 10 becomes 12, and a text 40 wide becomes 44.
    return adv + outline_;
}

int TtfFont::textWidth(const std::string& utf8) const {
    int w = 0, h = 0;
    if (utf8.empty() || TTF_SizeUTF8(fill_->font, utf8.c_str(), &w, &h) != 0) return 0;
    return w + 2 * outline_;
}

Bitmap TtfFont::render(const std::string& utf8, Rgba colour) const {
    if (utf8.empty()) return {};
    SDL_Color fill{colour.r, colour.g, colour.b, colour.a};
    SDL_Surface* face = TTF_RenderUTF8_Blended(fill_->font, utf8.c_str(), fill);
    if (!face) throw ToolError("cannot render \"" + utf8 + "\": " + TTF_GetError());
    Bitmap text = fromSurface(face);
    if (!stroke_) return text;
    SDL_Surface* rim = TTF_RenderUTF8_Blended(stroke_->font, utf8.c_str(), SDL_Color{0, 0, 0, colour.a});
    if (!rim) throw ToolError("cannot render \"" + utf8 + "\": " + TTF_GetError());
    Bitmap out = fromSurface(rim);
    // The rim reaches outline_ pixels beyond the face on each side, so the face is shifted by that
    // much to sit in its middle. It is drawn last, or the black would cover it.
    out.draw(text, outline_, outline_);
    return out;
}

}  // namespace ov::placeholder
