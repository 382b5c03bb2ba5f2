// Reading PNGs: the one-pass reader of our own plain RGBA files gives
// exactly the pixels that were written, for every row filter and however the
// data is split into chunks; whatever it declines (other kinds of PNG, any
// damage) libpng reads or refuses as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/png/png_plain.h"
#include "platform/display/png/png_reader.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Noise over gradients and flat runs, so that libpng's own writer picks every filter somewhere.
Bytes testPicture(int width, int height, std::uint32_t seed) {
    // The same seed gives the same picture on each run, so a failure can be repeated. Rows
    // alternate in bands of three: 0 to 2 have flat red and green, 3 to 5 a gradient and noise.
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t state = seed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The generator wraps at 32 bits. Noise is taken from its upper bits because the low
            // bits of such a generator repeat after short periods.
            state = state * 1664525u + 1013904223u;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool flat = (y / 3) % 2 == 0;
            p[0] = static_cast<std::uint8_t>(flat ? 90 : x * 7 + y);
            p[1] = static_cast<std::uint8_t>(flat ? 200 : (state >> 24));
            p[2] = static_cast<std::uint8_t>(y * 13);
            p[3] = static_cast<std::uint8_t>(x % 5 == 0 ? 255 : (state >> 16));
        }
    }
    return rgba;
}

// The CRC that PNG chunks carry, worked out bit by bit, so the test files do not depend on the
// library that will check them.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The bracket is all ones when the lowest bit is set and 0 otherwise, so the polynomial is
        // mixed in without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 13 becomes 0, 0, 0, 13.
void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length covers the data alone, while the checksum covers the type and the data but not the
// length. The type must have at least four characters.
void putChunk(Bytes& out, const char* type, const Bytes& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) blocks: what the filters leave is plain to see.
Bytes storedZlib(const Bytes& raw) {
    // The two header bytes, read as one number, must divide by 31: 0x7801 is 30721 = 31 * 991.
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    // The loop runs at least once, so even empty input yields the final block that the format
    // demands.
    do {
        // A stored block keeps its length in 16 bits, so 65535 bytes is the most it can hold;
        // longer input takes several blocks.
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        // The lowest bit marks the last block. The length follows, low byte first, and then its
        // complement, which a reader compares with it.
        out.push_back(at + n == raw.size() ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes: a sums the bytes and b sums the values of a, both
    // modulo 65521. It is stored big-endian, unlike the block lengths.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

int predictor(int kind, int left, int up, int upLeft) {
    switch (kind) {
        case 1: return left;
        case 2: return up;
        case 3: return (left + up) / 2;
        case 4: {
            // Paeth picks the neighbour closest to left + up - upLeft, and ties go to left, then
            // up. With left 10, up 20 and upLeft 15 the estimate is 15, so upLeft wins at distance
            // 0. A different tie order would give other bytes than a reader expects.
            const int p = left + up - upLeft, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
            return pa <= pb && pa <= pc ? left : (pb <= pc ? up : upLeft);
        }
        default: return 0;
    }
}

// Each row filtered with the kind `filterOf(row)` gives (as a PNG writer would).
template <typename FilterOf>
Bytes filteredRows(const Bytes& rgba, int width, int height, FilterOf filterOf) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        const int kind = filterOf(y);
        raw.push_back(static_cast<std::uint8_t>(kind));
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours come from the original pixels, not from filtered output, because a reader
            // predicts from pixels it has already restored. Above the first row they count as 0.
            auto at = [&](int row, std::size_t column) -> int {
                return row < 0 ? 0 : rgba[static_cast<std::size_t>(row) * stride + column];
            };
            // Left means the same channel one pixel back, four bytes away, and 0 in the first
            // pixel of a row.
            const int left = i >= 4 ? at(y, i - 4) : 0, up = at(y - 1, i), upLeft = i >= 4 ? at(y - 1, i - 4) : 0;
            // The difference wraps to a byte: 10 - 250 = -240 is stored as 16, and a reader gets
            // 10 back by adding 250 modulo 256.
            raw.push_back(static_cast<std::uint8_t>(at(y, i) - predictor(kind % 5, left, up, upLeft)));
        }
    }
    return raw;
}

// The defaults describe a file that the one-pass reader accepts once compressed is filled in. A
// test changes one field to see what that alone does.
struct FileParts {
    FileParts(int w, int h) : width(w), height(h) {}
    int width, height, colourType = 6;
    Bytes compressed;
    std::size_t chunkBytes = 1 << 20;  // the data split into chunks of at most this
    std::optional<std::string> extraChunk;  // an ancillary chunk before the data
    bool withEnd = true;
};

Bytes pngFile(const FileParts& parts) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(parts.width));
    putBigEndian(header, static_cast<std::uint32_t>(parts.height));
    // Bit depth 8, the colour type, then compression, filter method and interlacing, all 0. With
    // the two sizes this makes the 13 bytes of the header.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(parts.colourType), 0, 0, 0});
    putChunk(out, "IHDR", header);
    if (parts.extraChunk) putChunk(out, parts.extraChunk->c_str(), {'o', 'v'});
    // 20 bytes in chunks of 7 become 7, 7 and 6. chunkBytes must be above 0 or the loop would not
    // advance.
    for (std::size_t at = 0; at < parts.compressed.size(); at += parts.chunkBytes) {
        const std::size_t n = std::min(parts.chunkBytes, parts.compressed.size() - at);
        putChunk(out, "IDAT",
                 Bytes(parts.compressed.begin() + static_cast<std::ptrdiff_t>(at),
                       parts.compressed.begin() + static_cast<std::ptrdiff_t>(at + n)));
    }
    if (parts.withEnd) putChunk(out, "IEND", {});
    return out;
}

std::optional<PngPicture> readThroughFile(const Bytes& file, std::string& error) {
    TempFolder folder;
    const std::string path = folder.path() + "/picture.png";
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before readPng opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return readPng(path, error);
}

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(PngRead, OurOwnWriterReadsBackExactlyInOnePass) {
    struct Case {
        int width, height;
        PngCompression compression;
    };
    for (const Case c :
         {Case{1, 1, PngCompression::Small}, Case{37, 29, PngCompression::Small}, Case{256, 64, PngCompression::Small},
          Case{3, 200, PngCompression::Fast}, Case{960, 40, PngCompression::Fast}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TempFolder folder;
        const std::string path = folder.path() + "/ours.png";
        const Bytes rgba = testPicture(c.width, c.height, static_cast<std::uint32_t>(c.width * 31 + c.height));
        writePng(path, rgba, c.width, c.height, c.compression);
        // Asked directly, because readPng falls back to libpng and would hide a file of ours that
        // the fast reader turned down.
        const auto plain = readPlainRgbaPng(fileBytes(path));
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->width, c.width);
        EXPECT_EQ(plain->height, c.height);
        EXPECT_EQ(plain->rgba, rgba);
        std::string error;
        const auto read = readPng(path, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->rgba, rgba);
    }
}

TEST(PngRead, EveryRowFilterAndAnySplitOfTheDataAgreesWithLibpng) {
    const int width = 23, height = 17;
    const Bytes rgba = testPicture(width, height, 7);
    struct Case {
        const char* name;
        int (*filterOf)(int row);
        std::size_t chunkBytes;
    };
    // The last two rows put the splits inside the zlib header, the block lengths and the checksum,
    // so the reader has to carry its state from one chunk to the next. With (row * 3) % 5 the
    // filters come in the order 0, 3, 1, 4, 2, which gives other neighbours than counting up.
    const Case cases[] = {
        {"none", [](int) { return 0; }, 1 << 20},
        {"sub", [](int) { return 1; }, 1 << 20},
        {"up", [](int) { return 2; }, 1 << 20},
        {"average", [](int) { return 3; }, 1 << 20},
        {"paeth", [](int) { return 4; }, 1 << 20},
        {"each in turn, in chunks of 7 bytes", [](int row) { return row % 5; }, 7},
        {"each in turn, a chunk a byte", [](int row) { return (row * 3) % 5; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileParts parts(width, height);
        parts.compressed = storedZlib(filteredRows(rgba, width, height, c.filterOf));
        parts.chunkBytes = c.chunkBytes;
        const auto plain = readPlainRgbaPng(pngFile(parts));
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->rgba, rgba);
        // The same file with a text chunk is libpng's to read: the two must agree.
        parts.extraChunk = "tEXt";
        std::string error;
        const auto byLibpng = readThroughFile(pngFile(parts), error);
        ASSERT_TRUE(byLibpng) << error;
        EXPECT_EQ(byLibpng->rgba, rgba);
    }
}

TEST(PngRead, WhatTheOnePassReaderDeclinesLibpngReadsOrRefusesAsBefore) {
    const int width = 9, height = 6;
    const Bytes rgba = testPicture(width, height, 3);
    const Bytes good = storedZlib(filteredRows(rgba, width, height, [](int row) { return row % 5; }));
    // Builds a good file and lets the caller spoil one thing, so a refusal can be put down to that
    // change.
    auto with = [&](auto change) {
        FileParts parts(width, height);
        parts.compressed = good;
        change(parts);
        return pngFile(parts);
    };
    // Distances count back from the end. The last 12 bytes are the end chunk, whose final byte is
    // at 1, and the 4 before them are the data chunk's CRC. So 20 is the first byte of the
    // Adler-32 that closes the compressed data.
    auto flipByte = [](Bytes file, std::size_t fromEnd) {
        file[file.size() - fromEnd] ^= 0x40;
        return file;
    };
    struct Case {
        const char* name;
        Bytes file;
        bool libpngReadsIt;
        Bytes expected = {};  // when it differs from the picture written
    };
    const Bytes unfiltered = filteredRows(rgba, width, height, [](int) { return 0; });
    Bytes rgbRows;  // the same picture less its alpha, unfiltered
    for (int y = 0; y < height; ++y) {
        rgbRows.push_back(0);
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k) rgbRows.push_back(rgba[(static_cast<std::size_t>(y) * width + x) * 4 + k]);
    }
    // A file without alpha is read as fully opaque, so the expected picture has 255 in each alpha
    // byte.
    Bytes opaque = rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    Bytes badFilter = unfiltered;
    // A row takes 9 * 4 + 1 = 37 bytes, so this is byte 74, the filter byte of the third row.
    // Kinds run from 0 to 4.
    badFilter[(static_cast<std::size_t>(width) * 4 + 1) * 2] = 5;
    Bytes extraData = good;
    // The extra bytes go after the zlib checksum but still inside the data chunk, with a correct
    // chunk CRC.
    extraData.insert(extraData.end(), {1, 2, 3});
    const Case cases[] = {
        {"a text chunk", with([](FileParts& p) { p.extraChunk = "tEXt"; }), true},
        {"RGB without alpha", with([&](FileParts& p) {
             p.colourType = 2;
             p.compressed = storedZlib(rgbRows);
         }),
         true, opaque},
        {"a broken data checksum", flipByte(with([](FileParts&) {}), 20), false},
        {"a broken end checksum", flipByte(with([](FileParts&) {}), 1), false},
        {"no end", with([](FileParts& p) { p.withEnd = false; }), false},
        {"a filter kind that does not exist", with([&](FileParts& p) { p.compressed = storedZlib(badFilter); }), false},
        {"a row short", with([&](FileParts& p) {
             p.compressed = storedZlib(Bytes(unfiltered.begin(), unfiltered.end() - width * 4 - 1));
         }),
         false},
        {"a header larger than the data", with([&](FileParts& p) { p.height = height + 1; }), false},
        {"bytes after the compressed data", with([&](FileParts& p) { p.compressed = extraData; }), true},
        {"wider than any GL takes", with([](FileParts& p) { p.width = 16385; }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fast reader must decline the whole table, even the files libpng can read; those are
        // left to the fallback.
        EXPECT_FALSE(readPlainRgbaPng(c.file));
        std::string error;
        const auto read = readThroughFile(c.file, error);
        ASSERT_EQ(read.has_value(), c.libpngReadsIt) << error;
        if (read) {
            // An empty expected picture stands for the one originally written.
            EXPECT_EQ(read->rgba, c.expected.empty() ? rgba : c.expected);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(PngRead, ATruncatedOrLyingFileNeverReadsPastItsEnd) {
    TempFolder folder;
    const std::string path = folder.path() + "/ours.png";
    writePng(path, testPicture(40, 30, 5), 40, 30);
    const Bytes file = fileBytes(path);
    // Stops one byte short of the full file, so each copy lacks something, if only the end of the
    // last checksum.
    for (std::size_t keep = 0; keep < file.size(); ++keep) {
        // Each shorter copy on the heap on its own, so the sanitizer sees any read past it.
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_FALSE(readPlainRgbaPng(cut)) << keep << " bytes";
    }
    Bytes lying = file;
    // Offset 33 is 8 bytes of signature plus 25 of header chunk, so the data length sits at 33 to
    // 36. Setting its two low bytes makes it at least 65535, far above the 4830 bytes that this
    // picture takes even before compression.
    lying[33 + 3] = 0xff;  // the first data chunk claims more than the file holds
    lying[33 + 2] = 0xff;
    EXPECT_FALSE(readPlainRgbaPng(lying));
}

}  // namespace
}  // namespace plat
