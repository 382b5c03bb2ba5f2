// The one-pass PNG reader against libpng: on any file it reads, libpng
// reads the same pixels (the file is given to libpng with a text chunk
// added, which the one-pass reader leaves to it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/display/png/png_plain.h"
#include "platform/display/png/png_reader.h"

namespace {

// "tEXt" "o\0v" with its length and checksum.
const std::uint8_t kTextChunk[] = {0, 0, 0, 3, 't', 'E', 'X', 't', 'o', 0, 'v', 0xcc, 0x0d, 0x5b, 0x4c};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto plain = plat::readPlainRgbaPng({data, size});
    if (!plain) return 0;
    if (plain->rgba.size() != static_cast<std::size_t>(plain->width) * plain->height * 4) std::abort();
    // The signature and the header chunk come first in any file it reads.
    std::vector<std::uint8_t> withText(data, data + 33);
    withText.insert(withText.end(), std::begin(kTextChunk), std::end(kTextChunk));
    withText.insert(withText.end(), data + 33, data + size);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("png-plain-fuzz-" + std::to_string(::getpid()) + ".png")).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(withText.data()), static_cast<std::streamsize>(withText.size()));
    std::string error;
    const auto byLibpng = plat::readPng(path, error);
    std::remove(path.c_str());
    if (!byLibpng || byLibpng->width != plain->width || byLibpng->height != plain->height ||
        byLibpng->rgba != plain->rgba)
        std::abort();
    return 0;
}
