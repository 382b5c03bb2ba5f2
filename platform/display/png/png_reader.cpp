/*
 * Turns a PNG file into a size and RGBA bytes, or reads just the size from the first 24 bytes.
 * readPng offers the file's bytes to readPlainRgbaPng and, when that declines, rewinds and has
 * libpng decode the same open file. libpng reports errors by a jump, so readPng owns the
 * ReadState, the picture and the row pointers, while decode sets the jump target and does the
 * reading. Both ways of learning a size refuse zero and a side above kLargest.
 */
#include "platform/display/png/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/display/png/png_plain.h"

namespace plat {

namespace {

// What a phone's GL takes at most; larger or empty is no picture of ours.
constexpr std::uint32_t kLargest = 16384;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Owns libpng's two structs and the last error text. The destructor also runs when creating either
// struct failed, which libpng allows: it accepts null pointers there.
struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string message;
    ~ReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

// libpng requires that this does not return. The text is copied into the ReadState first, since
// the jump abandons the libpng call that supplied it.
void onError(png_structp png, png_const_charp message) {
    static_cast<ReadState*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

// Passed to libpng in place of its default handler, which would print warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

}  // namespace

std::optional<PngSize> readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (png_sig_cmp(head, 0, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    // The high byte comes first: 00 00 01 00 gives 256. Each byte is widened to unsigned before
    // its shift, so a set top bit cannot run into an int's sign.
    auto bigEndian = [&head](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = bigEndian(16), h = bigEndian(20);
    // Tested while still unsigned, so a value too large for int is refused before the casts below.
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return std::nullopt;
    return PngSize{static_cast<int>(w), static_cast<int>(h)};
}

namespace {

// The decoding itself: libpng reports its errors by jumping back to the
// setjmp here, so everything that must survive the jump belongs to the caller.
bool decode(ReadState& state, std::FILE* file, PngPicture& picture, std::vector<png_bytep>& rows) {
    // Gives 0 when first set and 1 after onError jumps, so a libpng error further down comes out
    // as false.
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_init_io(state.png, file);
    png_read_info(state.png, state.info);
    const png_uint_32 width = png_get_image_width(state.png, state.info);
    const png_uint_32 height = png_get_image_height(state.png, state.info);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        state.message = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    const int type = png_get_color_type(state.png, state.info);
    // Everything to 8-bit RGBA: palettes and grey expanded, transparency to
    // alpha, 16 bits cut to 8, an opaque alpha added where there is none.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(state.png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(state.png, state.info) < 8)
        png_set_expand_gray_1_2_4_to_8(state.png);
    if (png_get_valid(state.png, state.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(state.png);
    png_set_strip_16(state.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(state.png);
    png_set_filler(state.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(state.png);
    // Brings info up to date with the conversions asked for above; before this, png_get_rowbytes
    // would give the size of a row as stored in the file.
    png_read_update_info(state.png, state.info);
    // A width of 100 must give 400 bytes a row here. Longer rows would run past their place in the
    // buffer sized below.
    if (png_get_rowbytes(state.png, state.info) != static_cast<std::size_t>(width) * 4) {
        state.message = "an unexpected pixel layout";
        return false;
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    // Sized in full before the row pointers are taken, since a later resize could move the buffer
    // and leave them dangling.
    picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = picture.rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(state.png, rows.data());
    png_read_end(state.png, nullptr);
    return true;
}

// The file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> wholeFile(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return {};
    const long size = std::ftell(file);
    // Stops both an empty file and ftell's -1 for a failure.
    if (size <= 0 || std::fseek(file, 0, SEEK_SET) != 0) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return {};
    return bytes;
}

}  // namespace

std::optional<PngPicture> readPng(const std::string& path, std::string& error) {
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open the file";
        return std::nullopt;
    }
    // Most of ours take the one-pass reader; libpng reads the rest from the top.
    if (auto plain = readPlainRgbaPng(wholeFile(file.get()))) return plain;
    // wholeFile has moved the position, and libpng must start at the signature.
    std::rewind(file.get());
    ReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (state.png) state.info = png_create_info_struct(state.png);
    if (!state.info) {
        error = "out of memory";
        return std::nullopt;
    }
    PngPicture picture;
    std::vector<png_bytep> rows;
    if (!decode(state, file.get(), picture, rows)) {
        error = state.message.empty() ? "not a readable PNG" : state.message;
        return std::nullopt;
    }
    return picture;
}

}  // namespace plat
