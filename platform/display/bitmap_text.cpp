/*
 * Keeps bitmap fonts by name and turns strings into positioned glyphs. Registration parses the
 * font and works out its page paths; a text then takes a shared pointer to the face when it is
 * built. Layout runs at construction and on each change of text, storing glyph positions relative
 * to the box's top left corner. Drawing only adds the anchored box's offset to them, and fetches
 * the page textures the first time it is needed.
 */
#include "platform/display/bitmap_text.h"

#include <filesystem>

#include "platform/app/error.h"
#include "platform/display/sheet_library.h"
#include "platform/display/texture.h"
#include "platform/text/utf8.h"

namespace plat {

BitmapFonts& BitmapFonts::shared() {
    static BitmapFonts fonts;
    return fonts;
}

void BitmapFonts::registerFont(const std::string& name, const std::string& fntPath) {
    BmFont font;
    try {
        font = loadBmFont(fntPath);
    } catch (const BmFontError& e) {
        raise(std::string("bitmap font \"") + name + "\": " + e.what());
    }
    std::string folder = std::filesystem::path(fntPath).parent_path().string();
    std::vector<std::string> pages;
    for (const auto& page : font.pages) {
        // Page names come from inside the font file; insisting on bare names keeps every page in
        // that file's own folder.
        check(isBareName(page), "bitmap font \"" + name + "\": page \"" + page + "\" is not a bare file name");
        // A font path without a folder part must not gain a leading slash, which would point at
        // the root directory.
        pages.push_back(folder.empty() ? page : folder + "/" + page);
    }
    registerFont(name, std::move(font), std::move(pages));
}

void BitmapFonts::registerFont(const std::string& name, BmFont font, std::vector<std::string> pagePaths) {
    auto face = std::make_shared<BitmapFontFace>();
    face->font = std::move(font);
    face->pagePaths = std::move(pagePaths);
    // Replaces the map entry, not the face: texts already built keep the old one through their own
    // pointer.
    faces_[name] = std::move(face);
}

std::shared_ptr<const BitmapFontFace> BitmapFonts::find(const std::string& name) const {
    auto it = faces_.find(name);
    check(it != faces_.end(), "bitmap font \"" + name + "\" is not registered");
    return it->second;
}

BitmapText::BitmapText(const std::string& fontName, std::string text)
    : face_(BitmapFonts::shared().find(fontName)),
      text_(std::move(text)) {
    layout();
}

void BitmapText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layout();
}

// Walks the text with a pen. With an advance of 10 and a kerning of -1 between two glyphs, the
// second starts at 9 plus its xoffset, and the pen then moves on from 9.
void BitmapText::layout() {
    const BmFont& font = face_->font;
    placed_.clear();
    double pen = 0, top = 0, widest = 0;
    int previous = -1;
    // Counters change text every frame: the decoded characters reuse one buffer.
    static thread_local std::vector<char32_t> codePoints;
    utf8CodePoints(text_, codePoints);
    for (char32_t cp : codePoints) {
        if (cp == U'\n') {
            widest = std::max(widest, pen);
            pen = 0;
            top += font.lineHeight;
            // Clears the kerning partner, so the last glyph of one line does not shift the first
            // of the next.
            previous = -1;
            continue;
        }
        const BmGlyph* glyph = font.glyph(static_cast<int>(cp));
        if (!glyph) continue;  // a character the font lacks takes no room
        if (previous >= 0) pen += font.kerning(previous, glyph->id);
        // The glyph pointer leads into the font owned by face_, so it stays valid as long as this
        // text holds the face.
        placed_.push_back({glyph, pen + glyph->xoffset, top + glyph->yoffset});
        pen += glyph->xadvance;
        previous = glyph->id;
    }
    // The last line has no newline to record its width, so the pen is compared once more.
    width_ = std::max(widest, pen);
    // With a line height of 20, "a\nb" is 40 high; a trailing newline also counts as a line.
    height_ = text_.empty() ? 0 : top + font.lineHeight;
}

void BitmapText::drawContent(const DrawContext& ctx) const {
    if (placed_.empty()) return;
    if (pages_.empty()) {
        // Pages that fail to load are stored as null too, which keeps each index equal to the
        // glyph's page id.
        for (const auto& path : face_->pagePaths) pages_.push_back(TextureCache::shared().forDrawing(path));
    }
    Bounds box = localBounds();
    for (const Placed& p : placed_) {
        const BmGlyph& g = *p.glyph;
        if (g.page < 0 || g.page >= static_cast<int>(pages_.size()) || g.width <= 0 || g.height <= 0) continue;
        if (!pages_[static_cast<std::size_t>(g.page)]) continue;  // a page that failed to load
        const Texture& page = *pages_[static_cast<std::size_t>(g.page)];
        float tw = static_cast<float>(page.width()), th = static_cast<float>(page.height());
        Bounds quad = Bounds::of(box.xMin + p.x, box.yMin + p.y, box.xMin + p.x + g.width, box.yMin + p.y + g.height);
        // The float sizes keep this from being an integer division: a glyph at x = 64 on a page
        // 256 wide starts at u = 0.25.
        ctx.drawQuad(quad, g.x / tw, g.y / th, (g.x + g.width) / tw, (g.y + g.height) / th, fillColor(), &page);
    }
}

}  // namespace plat
