/*
 * Checks the pixel buffer, opens the file and writes it by one of two routes: libpng row by row,
 * or a PNG put together by hand around a single libdeflate stream. Both produce 8-bit RGBA without
 * interlacing, from rows stored without padding. Small owning types hold the file and the
 * compression state, so a throw at any step releases them, though a partly written file stays on
 * disk.
 */
#include "platform/render/png.h"

#include <libdeflate.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace plat {

namespace {

// Owns libpng's two write structures. It is built before setjmp is called, so the throw that
// follows a jump back still runs this destructor. A null png makes the destroy call do nothing.
struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteState() { png_destroy_write_struct(&png, &info); }
};

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// PNG stores its integers most significant byte first: 1920 is 0x780 and is appended as 00 00 07
// 80.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk is length, type, data and checksum. The length counts the data alone, but the checksum
// covers type and data, which is why typeAt is taken after the length is in. An empty chunk has
// length 0 and a checksum over its four type bytes.
void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    putBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, 4 + size));
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// Screens are mostly flat colour: each row filtered by its left neighbour
// and one whole-buffer deflate at libdeflate's fastest level write a frame
// in a fraction of libpng's time at zlib's fastest.
void writeFastPng(std::FILE* file, const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                  int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Each row gains one leading filter byte: a row 100 pixels wide is 400 bytes in and 401 out.
    std::vector<std::uint8_t> filtered((rowBytes + 1) * static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const std::uint8_t* row = rgba.data() + y * rowBytes;
        std::uint8_t* out = filtered.data() + y * (rowBytes + 1);
        out[0] = 1;  // Sub
        // The first pixel has no left neighbour, which counts as zero, so its bytes stay as they
        // are.
        for (std::size_t i = 0; i < 4; ++i) out[1 + i] = row[i];
        // Four bytes back is the same channel of the pixel to the left. The difference wraps at
        // 256: 10 after 250 is stored as 16, and the reader's 250 + 16 wraps back to 10.
        for (std::size_t i = 4; i < rowBytes; ++i) out[1 + i] = static_cast<std::uint8_t>(row[i] - row[i - 4]);
    }
    std::unique_ptr<libdeflate_compressor, FreeCompressor> deflater(libdeflate_alloc_compressor(1));
    if (!deflater) throw std::runtime_error("cannot write " + path + ": out of memory");
    std::vector<std::uint8_t> compressed(libdeflate_zlib_compress_bound(deflater.get(), filtered.size()));
    // The buffer has the worst-case size, so the data fits. A failed compression returns 0, which
    // leaves the vector empty for the check below.
    compressed.resize(libdeflate_zlib_compress(deflater.get(), filtered.data(), filtered.size(), compressed.data(),
                                               compressed.size()));
    if (compressed.empty()) throw std::runtime_error("cannot write " + path);
    // Swapping with an empty vector frees the filtered rows at once; clear() would keep their
    // memory.
    std::vector<std::uint8_t>().swap(filtered);

    // The compressed data goes to the file as it is, between its chunk's
    // length and type and its checksum, never copied into a whole file.
    std::vector<std::uint8_t> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, not interlaced
    putChunk(head, "IHDR", header.data(), header.size());
    putBigEndian(head, static_cast<std::uint32_t>(compressed.size()));
    const char* kData = "IDAT";
    head.insert(head.end(), kData, kData + 4);
    std::vector<std::uint8_t> tail;
    // The checksum of the type is carried on into the data, which gives the same value as one pass
    // over both joined together.
    putBigEndian(tail, libdeflate_crc32(libdeflate_crc32(0, kData, 4), compressed.data(), compressed.size()));
    putChunk(tail, "IEND", nullptr, 0);
    for (const auto* part : {&head, &compressed, &tail}) {
        if (std::fwrite(part->data(), 1, part->size(), file) != part->size())
            throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

void writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              PngCompression compression) {
    // Signs are tested first, since a negative width would become a huge size_t. The cast makes
    // the whole product size_t: 1920 by 1080 needs 8294400 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::runtime_error("writePng: size mismatch");
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path);
    if (compression == PngCompression::Fast) {
        writeFastPng(file.get(), path, rgba, width, height);
        // Buffered bytes may fail to reach the disk only at the close, so its result is checked.
        // release() keeps the deleter from closing the file twice.
        if (std::fclose(file.release()) != 0) throw std::runtime_error("cannot write " + path);
        return;
    }
    WriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (state.png) state.info = png_create_info_struct(state.png);
    // Without png, info was never made and is still null, so this one test covers both
    // allocations.
    if (!state.info) throw std::runtime_error("cannot write " + path + ": out of memory");
    // libpng reports its errors by jumping back here; nothing below owns
    // anything that the jump would skip.
    if (setjmp(png_jmpbuf(state.png))) throw std::runtime_error("cannot write " + path);
    png_init_io(state.png, file.get());
    png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(state.png, state.info);
    for (int row = 0; row < height; ++row)
        png_write_row(state.png, rgba.data() + static_cast<std::size_t>(row) * width * 4);
    png_write_end(state.png, nullptr);
    if (std::fclose(file.release()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace plat
