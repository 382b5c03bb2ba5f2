#include "platform/display/png/png_plain.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace plat {

namespace {

// What a phone's GL takes at most, as readPng allows.
constexpr std::uint32_t kLargest = 16384;
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
           std::uint32_t{at[3]};
}

struct Chunk {
    char type[5] = {};
    std::span<const std::uint8_t> data;
};

// The chunk at `at`, its checksum checked; nullopt when it overruns the file or its checksum fails.
std::optional<Chunk> chunkAt(std::span<const std::uint8_t> file, std::size_t& at) {
    if (file.size() - at < 12) return std::nullopt;
    const std::uint32_t length = bigEndian(&file[at]);
    if (length > file.size() - at - 12) return std::nullopt;
    const std::uint8_t* typeAndData = &file[at + 4];
    if (libdeflate_crc32(0, typeAndData, 4 + std::size_t{length}) != bigEndian(typeAndData + 4 + length))
        return std::nullopt;
    Chunk chunk;
    std::memcpy(chunk.type, typeAndData, 4);
    chunk.data = file.subspan(at + 8, length);
    at += 12 + std::size_t{length};
    return chunk;
}

bool is(const Chunk& chunk, const char* type) { return std::memcmp(chunk.type, type, 4) == 0; }

std::uint8_t paeth(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    const int p = int{a} + int{b} - int{c};
    const int pa = std::abs(p - int{a}), pb = std::abs(p - int{b}), pc = std::abs(p - int{c});
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Most of our rows are filtered this way. The row above never overlaps this
// one; said so, and kept out of the caller (where inlining loses it), the
// compiler adds sixteen bytes at a time.
[[gnu::noinline]] void addAbove(std::uint8_t* __restrict row, const std::uint8_t* __restrict above, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
}

// Undoes one row's filter in place; `above` is the row before, unfiltered
// (zeros for the first). The first pixel has nothing to its left.
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t bytes) {
    constexpr std::size_t kPixel = 4;
    switch (filter) {
        case 0: return true;
        case 1:
            for (std::size_t i = kPixel; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - kPixel]);
            return true;
        case 2: addAbove(row, above, bytes); return true;
        case 3:
            for (std::size_t i = 0; i < kPixel; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (above[i] >> 1));
            for (std::size_t i = kPixel; i < bytes; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((unsigned{row[i - kPixel]} + above[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < kPixel; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
            for (std::size_t i = kPixel; i < bytes; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + paeth(row[i - kPixel], above[i], above[i - kPixel]));
            return true;
        default: return false;
    }
}

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

std::optional<PngPicture> readPlainRgbaPng(std::span<const std::uint8_t> file) {
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0)
        return std::nullopt;
    std::size_t at = sizeof kSignature;
    const std::optional<Chunk> header = chunkAt(file, at);
    if (!header || !is(*header, "IHDR") || header->data.size() != 13) return std::nullopt;
    const std::uint8_t* h = header->data.data();
    const std::uint32_t width = bigEndian(h), height = bigEndian(h + 4);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    // Depth 8, RGBA, deflate, adaptive filters, not interlaced.
    if (h[8] != 8 || h[9] != 6 || h[10] != 0 || h[11] != 0 || h[12] != 0) return std::nullopt;

    // The data chunks follow one another, then the end; anything else is for libpng.
    std::vector<std::span<const std::uint8_t>> data;
    std::size_t compressedBytes = 0;
    bool ended = false;
    while (!ended) {
        const std::optional<Chunk> chunk = chunkAt(file, at);
        if (!chunk) return std::nullopt;
        if (is(*chunk, "IDAT")) {
            data.push_back(chunk->data);
            compressedBytes += chunk->data.size();
        } else if (is(*chunk, "IEND") && chunk->data.empty() && !data.empty()) {
            ended = true;
        } else {
            return std::nullopt;
        }
    }
    std::vector<std::uint8_t> joined;
    std::span<const std::uint8_t> compressed = data.front();
    if (data.size() > 1) {
        joined.reserve(compressedBytes);
        for (const auto& part : data) joined.insert(joined.end(), part.begin(), part.end());
        compressed = joined;
    }

    // Each row is its filter byte and its pixels; inflated into the picture's
    // own buffer, each row then moves up over the filter bytes before it.
    const std::size_t rowBytes = std::size_t{width} * 4, filteredBytes = (rowBytes + 1) * height;
    PngPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgba.resize(filteredBytes);
    std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return std::nullopt;
    std::size_t used = 0;
    if (libdeflate_zlib_decompress_ex(inflater.get(), compressed.data(), compressed.size(), picture.rgba.data(),
                                      filteredBytes, &used, nullptr) != LIBDEFLATE_SUCCESS ||
        used != compressed.size())
        return std::nullopt;
    std::uint8_t* pixels = picture.rgba.data();
    const std::vector<std::uint8_t> zeros(rowBytes);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t filter = pixels[y * (rowBytes + 1)];
        std::uint8_t* row = pixels + y * rowBytes;
        std::memmove(row, pixels + y * (rowBytes + 1) + 1, rowBytes);
        if (!unfilter(filter, row, y > 0 ? row - rowBytes : zeros.data(), rowBytes)) return std::nullopt;
    }
    picture.rgba.resize(rowBytes * height);
    return picture;
}

}  // namespace plat
