/*
 * Renders bitmap fonts: for each entry of fonts.json it draws the listed characters, packs them
 * into page images and writes those beside a .fnt that describes them. readFontSpecs checks the
 * whole list before the first font is rendered. renderFont then works in two stages, since the
 * common page height and the line's top are known only once every glyph has been placed: first it
 * measures and places, then it shifts the offsets and draws.
 */
#include "tools/placeholder/passes/font_pass.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>

#include "platform/storage/file_name.h"
#include "platform/text/utf8.h"
#include "tools/placeholder/ttf_font.h"

namespace ov::placeholder {

namespace {

constexpr int kPageWidth = 256;
constexpr int kMaxPageHeight = 1024;
constexpr int kGap = 1;

// Starts at 16, so smaller values, 0 included, give 16; 70 gives 128.
int nextPowerOfTwo(int n) {
    int p = 16;
    while (p < n) p *= 2;
    return p;
}

std::string codePointName(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// "digits.fnt" gives "digits.png" for page 0 and "digits_2.png" for page 2. Cutting four
// characters relies on the ".fnt" ending that readSpec insists on.
std::string pageName(const std::string& fntFile, std::size_t page) {
    std::string stem = fntFile.substr(0, fntFile.size() - 4);
    return page == 0 ? stem + ".png" : stem + "_" + std::to_string(page) + ".png";
}

BitmapFontSpec readSpec(const plat::Json& entry, const std::string& where) {
    auto text = [&](const char* key) {
        const plat::Json* v = plat::field(entry, key);
        if (!v || !v->is_string() || v->get<std::string>().empty())
            throw ToolError(where + ": \"" + key + "\" must be a text");
        return v->get<std::string>();
    };
    BitmapFontSpec fontJob;
    fontJob.file = text("file");
    if (!plat::isBareName(fontJob.file) || !fontJob.file.ends_with(".fnt"))
        throw ToolError(where + ": \"" + fontJob.file + "\" must be a plain .fnt file name");
    fontJob.gameFont = text("font");
    fontJob.glyphs = text("glyphs");
    // A size that is missing or not readable as a number becomes 0 and so fails the range test
    // below.
    fontJob.size = static_cast<int>(plat::readNumber(entry.value("size", plat::Json())).value_or(0));
    if (fontJob.size < 4 || fontJob.size > 200) throw ToolError(where + ": \"size\" must be between 4 and 200");
    // Here a missing value means no outline, while an unreadable one becomes -1 so that it is
    // refused rather than taken as none.
    fontJob.outline = static_cast<int>(plat::readNumber(entry.value("outline", plat::Json(0))).value_or(-1));
    if (fontJob.outline < 0 || fontJob.outline > 8) throw ToolError(where + ": \"outline\" must be between 0 and 8");
    if (const plat::Json* c = plat::field(entry, "color")) {
        if (!c->is_array() || c->size() != 3) throw ToolError(where + ": \"color\" must be three numbers 0-255");
        // Numbers beyond the range are pulled to its ends, so 300 counts as 255.
        auto channel = [&](int i) { return static_cast<std::uint8_t>(std::clamp((*c)[i].get<int>(), 0, 255)); };
        fontJob.colour = {channel(0), channel(1), channel(2), 255};
    }
    return fontJob;
}

}  // namespace

std::vector<BitmapFontSpec> readFontSpecs(const Job& job) {
    std::filesystem::path file = job.dataDir / "fonts.json";
    plat::Json json = readJson(file);
    const plat::Json* fonts = plat::field(json, "fonts");
    if (!fonts || !fonts->is_array()) throw ToolError(file.string() + ": \"fonts\" must be a list");
    std::vector<BitmapFontSpec> specs;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < fonts->size(); ++i) {
        specs.push_back(readSpec((*fonts)[i], file.string() + ": font " + std::to_string(i + 1)));
        // Two entries with one file name would overwrite each other's pages and .fnt.
        if (!seen.insert(specs.back().file).second)
            throw ToolError(file.string() + ": \"" + specs.back().file + "\" is listed twice");
    }
    return specs;
}

RenderedFont renderFont(const Job& job, const BitmapFontSpec& fontJob) {
    TtfFont ttf(job.fontFile(fontJob.gameFont), fontJob.size, fontJob.outline);
    RenderedFont out;
    plat::BmFont& font = out.font;
    font.face = fontJob.gameFont;
    font.size = fontJob.size;
    font.spacing[0] = font.spacing[1] = kGap;
    font.lineHeight = ttf.lineHeight();
    font.base = ttf.ascent();
    font.scaleW = kPageWidth;

    // Shelf packing, left to right, a new page when one is full.
    int x = 0, y = 0, shelf = 0;
    std::vector<std::pair<plat::BmGlyph, Bitmap>> placed;
    std::set<char32_t> unique;
    int page = 0;
    for (char32_t c : plat::utf8CodePoints(fontJob.glyphs)) {
        // A character repeated in the list is packed once, at its first place.
        if (!unique.insert(c).second) continue;
        // A space may lack a glyph because it needs no ink; it still gets an entry below, for its
        // advance.
        if (c != U' ' && !ttf.hasGlyph(c))
            throw ToolError(fontJob.file + ": " + fontJob.gameFont + " has no glyph for " + codePointName(c));
        std::string utf8;
        plat::appendUtf8(utf8, c);
        // A glyph is kept as its ink and placed by its offsets, as font tools store them.
        const Bitmap line = ttf.render(utf8, fontJob.colour);
        const Rect ink = line.inkBox();
        Bitmap picture = line.cropped(ink);
        // Such a glyph would not fit even on a fresh page, so the two moves below could not help
        // it.
        if (picture.width() > kPageWidth || picture.height() > kMaxPageHeight)
            throw ToolError(fontJob.file + ": size " + std::to_string(fontJob.size) + " is too large for a page");
        // At x 230 a glyph 30 wide would end at 260, past 256, so it starts a new shelf below the
        // tallest glyph of the current one. This comes before the page test because it lowers y,
        // which may be what fills the page.
        if (x + picture.width() > kPageWidth) x = 0, y += shelf + kGap, shelf = 0;
        if (y + picture.height() > kMaxPageHeight) x = 0, y = 0, shelf = 0, ++page;
        plat::BmGlyph g;
        g.id = static_cast<int>(c);
        g.x = x, g.y = y, g.width = picture.width(), g.height = picture.height();
        g.xoffset = ink.x, g.yoffset = ink.y;
        g.xadvance = ttf.advance(c);
        g.page = page;
        placed.emplace_back(g, std::move(picture));
        x += g.width + kGap;
        shelf = std::max(shelf, g.height);
    }

    // The line is as tall as the glyphs' ink together, as a number font drawn by hand is: a text
    // centred on a point has its digits centred there, not the TrueType line's empty descent.
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    for (const auto& [g, picture] : placed) {
        // Glyphs without ink, such as the space, are left out: their offset of 0 would pull top up
        // to 0 and keep the empty band above the digits.
        if (g.height <= 0) continue;
        top = std::min(top, g.yoffset);
        bottom = std::max(bottom, g.yoffset + g.height);
    }
    // False when no glyph has ink, as both limits then keep their starting values; the TrueType
    // line height and base stay in force.
    if (bottom > top) {
        // With ink from 5 to 17 and from 7 to 20, top is 5 and bottom 20: the offsets become 0 and
        // 2, the line height 15, and a base of 18 becomes 13.
        for (auto& [g, picture] : placed) g.yoffset = g.height > 0 ? g.yoffset - top : 0;
        font.lineHeight = bottom - top;
        font.base = std::max(0, font.base - top);
    }

    // The format has one scaleH for all pages, so the fullest page sets the height. Placement kept
    // every page within 1024, itself a power of two, so rounding up does not exceed it.
    std::vector<int> pageHeights(page + 1, 0);
    for (const auto& [g, picture] : placed) pageHeights[g.page] = std::max(pageHeights[g.page], g.y + g.height);
    font.scaleH = nextPowerOfTwo(*std::max_element(pageHeights.begin(), pageHeights.end()));
    for (int p = 0; p <= page; ++p) {
        out.pages.emplace_back(kPageWidth, font.scaleH);
        font.pages.push_back(pageName(fontJob.file, p));
    }
    // g.page indexes pages, which the loop above has created in the same order as their names.
    for (const auto& [g, picture] : placed) {
        out.pages[g.page].draw(picture, g.x, g.y);
        font.glyphs[g.id] = g;
    }
    return out;
}

void renderFonts(const Job& job) {
    for (const BitmapFontSpec& fontJob : readFontSpecs(job)) {
        RenderedFont rendered = renderFont(job, fontJob);
        for (std::size_t p = 0; p < rendered.pages.size(); ++p)
            rendered.pages[p].savePng(job.outputPath(rendered.font.pages[p]));
        // The .fnt comes after its pages because savePng makes the output folder, which opening a
        // stream does not.
        std::filesystem::path fnt = job.outputPath(fontJob.file);
        std::ofstream out(fnt, std::ios::binary | std::ios::trunc);
        out << plat::formatBmFont(rendered.font);
        if (!out) throw ToolError("cannot write " + fnt.string());
        job.out() << "font " << fontJob.file << " (" << rendered.font.glyphs.size() << " glyphs, "
                  << rendered.pages.size() << " page" << (rendered.pages.size() == 1 ? "" : "s") << ")\n";
    }
}

}  // namespace ov::placeholder
