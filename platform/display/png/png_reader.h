#pragma once
// Reads PNG files straight into RGBA with libpng: the size from the header
// alone, or the whole picture. Every PNG colour type and depth comes out as
// 8-bit straight RGBA, rows top to bottom, as SDL_image gives it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct PngSize {
    int width = 0, height = 0;
};

// The size a PNG's header gives, without decoding it; nullopt for a file
// that is not a PNG.
std::optional<PngSize> readPngSize(const std::string& path);

struct PngPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// The whole picture; nullopt (and why) when it cannot be read.
std::optional<PngPicture> readPng(const std::string& path, std::string& error);

}  // namespace plat
