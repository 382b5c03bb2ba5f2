/*
 * Paints the demo's images into RGBA buffers and writes them as PNG files, together with a digit
 * font rendered through SDL_ttf. The shapes are rectangles on a transparent canvas, drawn in order
 * so that a later one covers an earlier one. The output folder is made first, since the painters
 * save into it.
 */
#include "platform/demo/demo_art.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>

#include "platform/app/error.h"
#include "platform/render/png.h"
#include "platform/text/bmfont.h"

namespace plat::demo {

namespace {

struct Canvas {
    int width, height;
    std::vector<std::uint8_t> rgba;
    Canvas(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    // Replaces pixels, alpha included, without blending. Nothing is clipped, so the rectangle must
    // lie inside the canvas.
    void fill(int x0, int y0, int w, int h, Rgb c, std::uint8_t a = 255) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = a;
            }
        }
    }
    void save(const std::string& path) const { writePng(path, rgba, width, height); }
};

// The sheet matches assets/imageAtlases/platform_demo.json: 64 x 64 cells.
void paintSheet(const std::string& path) {
    // One row of 64-pixel cells and two rows of 48-pixel buttons: 64 + 48 + 48 = 160. Areas not
    // filled stay transparent.
    Canvas sheet(256, 160);
    sheet.fill(0, 0, 64, 64, kRed);
    sheet.fill(64, 0, 64, 64, kGreen);
    sheet.fill(128, 0, 32, 64, kRed);  // split_a: red | blue
    sheet.fill(160, 0, 32, 64, kBlue);
    sheet.fill(192, 0, 32, 64, kMagenta);  // split_b: magenta | cyan
    sheet.fill(224, 0, 32, 64, kCyan);
    sheet.fill(0, 64, 128, 48, kBlue);  // button
    sheet.fill(8, 72, 112, 32, kWhite);
    sheet.fill(0, 112, 128, 48, kYellow);  // button_press
    sheet.fill(8, 120, 112, 32, kWhite);
    sheet.fill(128, 64, 32, 32, kYellow);  // trimmed star: 32 x 32 inside 64 x 64
    sheet.save(path);
}

void paintDigits(const std::string& folder, const std::string& fontPath) {
    check(TTF_Init() == 0, std::string("cannot start the font engine: ") + TTF_GetError());
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 32);
    check(font != nullptr, "cannot open font \"" + fontPath + "\"");
    BmFont bm;
    bm.face = "digits";
    bm.size = 32;
    bm.lineHeight = TTF_FontLineSkip(font);
    bm.base = TTF_FontAscent(font);
    bm.pages = {"digits.png"};
    // Digit d has the 40-pixel square at x = d * 40 on a 400 x 40 page; a larger glyph is cut to
    // it.
    const int cell = 40;
    Canvas page(cell * 10, cell);
    for (int d = 0; d < 10; ++d) {
        char text[2] = {static_cast<char>('0' + d), 0};
        SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
        check(glyph != nullptr, "cannot render a digit");
        // On little-endian machines this format puts the bytes in R, G, B, A order, as the page
        // holds them.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(glyph);
        int w = std::min(rgba->w, cell), h = std::min(rgba->h, cell);
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by pitch, since SDL may pad them past w * 4 bytes. For digit 3, row
            // 2 lands at byte (2 * 400 + 3 * 40) * 4 = 3680.
            const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            std::copy(src, src + w * 4,
                      page.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * page.width + d * cell) * 4);
        }
        // The drawn width stays as the advance if the metrics call fails.
        int advance = w;
        TTF_GlyphMetrics32(font, static_cast<Uint32>('0' + d), nullptr, nullptr, nullptr, nullptr, &advance);
        BmGlyph g;
        g.id = '0' + d;
        g.x = d * cell;
        g.width = w;
        g.height = h;
        g.xadvance = advance;
        bm.glyphs[g.id] = g;
        SDL_FreeSurface(rgba);
    }
    // The font has to be closed before TTF_Quit shuts the library down.
    TTF_CloseFont(font);
    TTF_Quit();
    bm.scaleW = page.width;
    bm.scaleH = page.height;
    page.save(folder + "/digits.png");
    std::ofstream(folder + "/digits.fnt") << formatBmFont(bm);
}

}  // namespace

void paintDemoArt(const std::string& folder, const std::string& fontPath) {
    std::filesystem::create_directories(folder);
    paintSheet(folder + "/sheet.png");
    Canvas red(64, 64);
    red.fill(0, 0, 64, 64, kRed);
    red.save(folder + "/red.png");
    Canvas orange(64, 64);
    orange.fill(0, 0, 64, 64, kOrange);
    orange.save(folder + "/orange.png");
    // Left half shows, right half hides; the border stays black as masks want.
    Canvas mask(64, 64);
    // The canvas starts transparent, so opaque black goes first. The white then covers x 4 to 31
    // and y 4 to 59.
    mask.fill(0, 0, 64, 64, {0, 0, 0});
    mask.fill(4, 4, 28, 56, kWhite);
    mask.save(folder + "/mask.png");
    paintDigits(folder, fontPath);
}

}  // namespace plat::demo
