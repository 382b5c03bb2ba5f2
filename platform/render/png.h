#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Small: files that are kept or shipped. Fast: files read back once and
// thrown away (screenshots), several times quicker to write and larger.
enum class PngCompression { Small, Fast };

// Writes top-to-bottom RGBA pixels as a PNG. Throws std::runtime_error on failure.
void writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              PngCompression compression = PngCompression::Small);

}  // namespace plat
