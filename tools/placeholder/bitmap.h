#pragma once
// An RGBA picture in memory that the passes paint into and save as PNG.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ov::placeholder {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Bitmap {
public:
    Bitmap() = default;
    // Fully transparent.
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba pixel(int x, int y) const;
    void fill(const Rect& rect, Rgba colour);
    // A one-point frame just inside rect.
    void outline(const Rect& rect, Rgba colour);
    // Draws src with its top-left at (x, y), blended over what is there,
    // clipped to clip and to this picture.
    void draw(const Bitmap& src, int x, int y, const Rect& clip);
    void draw(const Bitmap& src, int x, int y) { draw(src, x, y, {0, 0, width_, height_}); }
    // The smallest rectangle holding every pixel that is not fully transparent;
    // empty (0 x 0) for a picture without any.
    Rect inkBox() const;
    // The part of the picture inside rect, which must lie inside it.
    Bitmap cropped(const Rect& rect) const;
    // Writes a PNG, making the folders it needs; raises a ToolError on failure.
    void savePng(const std::filesystem::path& path) const;
    // Copies RGBA rows that lie pitch bytes apart.
    static Bitmap fromRows(const void* rgbaRows, int width, int height, int pitch);
    // Reads a PNG (tests look at what a pass wrote).
    static Bitmap loadPng(const std::filesystem::path& path);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace ov::placeholder
