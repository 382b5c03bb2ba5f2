#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Writes top-to-bottom RGBA pixels as a PNG. Throws std::runtime_error on failure.
void writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace plat
