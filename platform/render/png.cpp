#include "platform/render/png.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace plat {

namespace {

struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteState() { png_destroy_write_struct(&png, &info); }
};

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              PngCompression compression) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::runtime_error("writePng: size mismatch");
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path);
    WriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (state.png) state.info = png_create_info_struct(state.png);
    if (!state.info) throw std::runtime_error("cannot write " + path + ": out of memory");
    // libpng reports its errors by jumping back here; nothing below owns
    // anything that the jump would skip.
    if (setjmp(png_jmpbuf(state.png))) throw std::runtime_error("cannot write " + path);
    png_init_io(state.png, file.get());
    png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (compression == PngCompression::Fast) {
        // Screens are mostly flat colour: one cheap filter and zlib's fastest
        // level write a frame in a fraction of the default's time.
        png_set_filter(state.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_compression_level(state.png, Z_BEST_SPEED);
    }
    png_write_info(state.png, state.info);
    for (int row = 0; row < height; ++row)
        png_write_row(state.png, rgba.data() + static_cast<std::size_t>(row) * width * 4);
    png_write_end(state.png, nullptr);
    if (std::fclose(file.release()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace plat
