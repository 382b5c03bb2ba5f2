// Packing a folder: formats that are compressed already go in stored, the
// rest deflated, and every file unpacks byte for byte.
#include "platform/archive/zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/archive/zip_extractor.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

TEST(ZipWriter, AFolderZipsWithItsCompressedFormatsStoredAndUnpacksByteForByte) {
    TempFolder folder;
    // Separate folders, so the unpacked files cannot be mistaken for the originals.
    const fs::path source = fs::path(folder.path()) / "tree", target = fs::path(folder.path()) / "unpacked";
    const std::string archive = folder.path() + "/pack.zip";
    const std::string repeated(4000, 'a');  // deflates to a few bytes: only a rule stores it
    struct File {
        std::string name;
        bool stored;
    };
    // The choice goes by extension, whatever its case: b.PNG is stored, while png.txt is deflated
    // because png is only its base name. The .wav is deflated as well.
    const std::vector<File> files = {
        {"images/ui/a.png", true}, {"images/ui/b.PNG", true},      {"bgm/c.mp3", true},         {"sounds/d.ogg", true},
        {"sounds/e.wav", false},   {"imageAtlases/f.json", false}, {"images/ui/png.txt", false}};
    for (const File& file : files) {
        fs::create_directories((source / file.name).parent_path());
        // Starting with the file's own name makes each content unique, so two swapped entries
        // would be noticed.
        std::ofstream(source / file.name, std::ios::binary) << file.name << repeated;
    }
    writeZipOfDirectory(archive, source.string());

    int code = 0;
    // Opened with libzip directly to read the compression method recorded for each entry.
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(zip, nullptr);
    for (const File& file : files) {
        zip_stat_t stat;
        // Looking up the exact name also proves that entries are stored relative to the source
        // folder, with forward slashes.
        ASSERT_EQ(zip_stat(zip, file.name.c_str(), 0, &stat), 0) << file.name;
        EXPECT_EQ(stat.comp_method, file.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << file.name;
    }
    // Closes the archive without writing anything back.
    zip_discard(zip);

    const ZipResult unpacked = extractZip(archive, target.string());
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    for (const File& file : files) {
        std::ifstream in(target / file.name, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), file.name + repeated) << file.name;
    }
}

}  // namespace
}  // namespace plat
