/*
 * Keeps at most one background PNG write going: write and finish both pass through collect, which
 * waits for it and keeps the first failure.
 */
#include "app/play/screenshot_writer.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "platform/render/png.h"

namespace ov {

bool ScreenshotWriter::write(const std::string& path, std::vector<std::uint8_t> rgba, int width, int height) {
    collect();  // one at a time
    // Opening for writing creates or empties the file, so a bad path returns false here.
    std::FILE* probe = std::fopen(path.c_str(), "wb");
    if (!probe) return false;
    std::fclose(probe);
    pending_ = std::async(std::launch::async, [path, rgba = std::move(rgba), width, height] {
        plat::writePng(path, rgba, width, height, plat::PngCompression::Fast);
    });
    return true;
}

void ScreenshotWriter::collect() {
    // get leaves the future invalid, so collecting twice is harmless.
    if (!pending_.valid()) return;
    try {
        pending_.get();
    } catch (const std::exception& e) {
        if (failure_.empty()) failure_ = e.what();
    }
}

std::string ScreenshotWriter::finish() {
    collect();
    return failure_;
}

}  // namespace ov
