#pragma once
// The PNGs our pack builder and screenshots write, read in one pass: 8-bit
// RGBA, not interlaced, a header, its data chunks and an end chunk, nothing
// else. The data is inflated as one buffer (libdeflate, several times
// zlib's speed on our flat-coloured sheets) straight into the picture, and
// the row filters are undone in place.
// Any other PNG and any damage (a bad checksum, short or surplus data, an
// unknown filter) gives nullopt: libpng then reads the file, and says why.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/display/png/png_reader.h"

namespace plat {

std::optional<PngPicture> readPlainRgbaPng(std::span<const std::uint8_t> file);

}  // namespace plat
