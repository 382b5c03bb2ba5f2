// Screenshots written on their own thread: each file holds its pixels once
// the writes are finished, a file that cannot be made fails at once, and a
// write that fails later is told by finish().
#include <gtest/gtest.h>

#include <filesystem>

#include "app/play/screenshot_writer.h"
#include "platform/display/png/png_reader.h"
#include "platform/runtime/runtime.h"

namespace ov {
namespace {

// Width x height x 4 bytes that depend only on the arguments, so a test can build the same picture
// again to compare. Values wrap at 256; the i / 13 part keeps the pattern from repeating every 256
// bytes. With seed 1, byte 0 is 1 and byte 13 is 1 + 91 + 1 = 93.
std::vector<std::uint8_t> picture(int width, int height, std::uint8_t seed) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 13);
    return rgba;
}

TEST(ScreenshotWriter, EachFileHoldsItsPixelsOnceFinished) {
    plat::TempFolder folder;
    ScreenshotWriter writer;
    const std::string first = folder.path() + "/first.png", second = folder.path() + "/second.png";
    ASSERT_TRUE(writer.write(first, picture(48, 32, 1), 48, 32));
    ASSERT_TRUE(writer.write(second, picture(16, 64, 90), 16, 64));
    // Must come before the files are read, as the writes may still be running until then. An empty
    // string means that none failed.
    EXPECT_EQ(writer.finish(), "");
    // The two pictures differ in size and seed, so pixels that ended up in the wrong file would
    // show.
    for (const auto& [path, expected, width] :
         {std::tuple{first, picture(48, 32, 1), 48}, std::tuple{second, picture(16, 64, 90), 16}}) {
        std::string error;
        const auto read = plat::readPng(path, error);
        ASSERT_TRUE(read) << path << ": " << error;
        EXPECT_EQ(read->width, width);
        // Also settles the height: 48 wide and 6144 bytes can only be 32 rows.
        EXPECT_EQ(read->rgba, expected) << path;
    }
}

TEST(ScreenshotWriter, AFileThatCannotBeMadeFailsAtOnce) {
    plat::TempFolder folder;
    ScreenshotWriter writer;
    const std::string path = folder.path() + "/no/such/folder/shot.png";
    EXPECT_FALSE(writer.write(path, picture(8, 8, 0), 8, 8));
    // The caller already knows from write()'s false, so finish() does not tell of it a second
    // time.
    EXPECT_EQ(writer.finish(), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ScreenshotWriter, AWriteThatFailsLaterIsToldByFinish) {
    // A Linux device that can be opened but answers each write with "no space left"; other systems
    // may not have it.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    plat::TempFolder folder;
    ScreenshotWriter writer;
    // True means only that the file was opened and the write was taken on.
    ASSERT_TRUE(writer.write("/dev/full", picture(64, 64, 3), 64, 64));  // opens, but every write fails
    const std::string later = folder.path() + "/later.png";
    ASSERT_TRUE(writer.write(later, picture(8, 8, 5), 8, 8));
    // Only the path is looked for, as the rest of the message may vary.
    EXPECT_NE(writer.finish().find("/dev/full"), std::string::npos);
    std::string error;
    EXPECT_TRUE(plat::readPng(later, error)) << "the writes after a failure still happen: " << error;
}

}  // namespace
}  // namespace ov
