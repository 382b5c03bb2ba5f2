#pragma once
// Screenshots of a headless run are compressed and written on a thread of
// their own, one at a time, so the play goes on meanwhile. A file that
// cannot be created fails its screenshot at once; a write that fails later
// is reported when the run finishes.

#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace ov {

class ScreenshotWriter {
public:
    ScreenshotWriter() = default;
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;
    ~ScreenshotWriter() { finish(); }

    // Top-to-bottom RGBA pixels to a PNG at `path`; false when the file
    // cannot be created.
    bool write(const std::string& path, std::vector<std::uint8_t> rgba, int width, int height);
    // Waits for the last write begun, so that its buffers are gone.
    void waitForLast() { collect(); }
    // Waits for the writes begun; the first failure's text, or empty.
    std::string finish();

private:
    void collect();

    std::future<void> pending_;
    std::string failure_;
};

}  // namespace ov
