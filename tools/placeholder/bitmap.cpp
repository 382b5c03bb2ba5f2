/*
 * Holds a picture as tightly packed rows of four bytes a point, red, green, blue and alpha, and
 * paints, measures, crops, loads and saves it. The offset of a point is (y * width + x) * 4
 * throughout. Painting is clipped to the picture, and file errors come out as ToolError.
 */
#include "tools/placeholder/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "platform/render/png.h"
#include "tools/placeholder/job.h"

namespace ov::placeholder {

// Every byte starts at zero, so a new picture is fully transparent.
Bitmap::Bitmap(int width, int height)
    : width_(width),
      height_(height),
      rgba_(static_cast<std::size_t>(width) * height * 4, 0) {}

Rgba Bitmap::pixel(int x, int y) const {
    // Reading outside the picture is allowed and gives a default Rgba.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Replaces the points, alpha included, without blending. A rectangle wholly outside leaves the
// loops empty.
void Bitmap::fill(const Rect& rect, Rgba c) {
    int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    int x1 = std::min(rect.x + rect.width, width_), y1 = std::min(rect.y + rect.height, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
}

void Bitmap::outline(const Rect& r, Rgba c) {
    fill({r.x, r.y, r.width, 1}, c);
    fill({r.x, r.y + r.height - 1, r.width, 1}, c);
    fill({r.x, r.y, 1, r.height}, c);
    fill({r.x + r.width - 1, r.y, 1, r.height}, c);
}

// Blends src over this picture with its top left at dx, dy, inside both clip and the picture.
// White at alpha 128 over opaque black gives outA 128 + 255 * 127 / 255 = 255 and a colour of 255
// * 128 / 255 = 128.
void Bitmap::draw(const Bitmap& src, int dx, int dy, const Rect& clip) {
    int x0 = std::max({dx, clip.x, 0}), y0 = std::max({dy, clip.y, 0});
    int x1 = std::min({dx + src.width_, clip.x + clip.width, width_});
    int y1 = std::min({dy + src.height_, clip.y + clip.height, height_});
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* s = &src.rgba_[(static_cast<std::size_t>(y - dy) * src.width_ + (x - dx)) * 4];
            std::uint8_t* d = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            int sa = s[3], da = d[3];
            int outA = sa + da * (255 - sa) / 255;
            // Both points are fully transparent, and the division below would be by zero.
            if (outA == 0) continue;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>((s[k] * sa + d[k] * da * (255 - sa) / 255) / outA);
            d[3] = static_cast<std::uint8_t>(outA);
        }
}

// Finds the smallest box around all points with any alpha. The bounds start reversed, so x1 is
// still -1 if no such point was met, and the box is empty.
Rect Bitmap::inkBox() const {
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3] == 0) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The rectangle must lie within the picture: rows are copied as they are, without the clipping
// that fill does.
Bitmap Bitmap::cropped(const Rect& rect) const {
    Bitmap out(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
        const auto from =
            rgba_.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(rect.y + y) * width_ + rect.x) * 4);
        std::copy(from, from + static_cast<std::ptrdiff_t>(rect.width) * 4,
                  out.rgba_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rect.width * 4));
    }
    return out;
}

void Bitmap::savePng(const std::filesystem::path& path) const {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) throw ToolError("cannot make " + path.parent_path().string() + ": " + ec.message());
    try {
        plat::writePng(path.string(), rgba_, width_, height_);
    } catch (const std::runtime_error& e) {
        throw ToolError(e.what());
    }
}

Bitmap Bitmap::loadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) throw ToolError("cannot read " + path.string() + ": " + IMG_GetError());
    // RGBA32 puts the bytes in red, green, blue, alpha order on any machine, as rgba_ expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw ToolError("cannot convert " + path.string() + ": " + SDL_GetError());
    // The rows are copied before the surface is freed. SDL may pad them, hence its own pitch.
    Bitmap out = fromRows(rgba->pixels, rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return out;
}

// The pitch is the length of a source row in bytes; only width * 4 of it is copied, so padding is
// left behind.
Bitmap Bitmap::fromRows(const void* rows, int width, int height, int pitch) {
    Bitmap out(width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rows) + static_cast<std::size_t>(y) * pitch, width * 4,
                    out.rgba_.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    return out;
}

}  // namespace ov::placeholder
