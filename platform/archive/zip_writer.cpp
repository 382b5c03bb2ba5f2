/*
 * Packs entries held in memory, or the files of a directory tree, into a ZIP through libzip. The
 * directory route reads each regular file whole, chooses stored or deflated by extension, sorts by
 * name and hands the list to the entry route. libzip writes the archive under a neighbouring
 * temporary name when it is closed, and a rename then puts it in place, so a failed write leaves
 * an existing archive as it was.
 */
#include "platform/archive/zip_writer.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace plat {

namespace fs = std::filesystem;

void writeZip(const std::string& archivePath, const std::vector<ZipEntry>& entries) {
    const std::string part = archivePath + ".zip-part";
    int code = 0;
    zip_t* zip = zip_open(part.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw std::runtime_error("cannot create " + archivePath);
    // The discard drops the archive without writing it, and removal errors are ignored so that the
    // exception carries the first cause.
    auto fail = [&](const std::string& why) {
        zip_discard(zip);
        std::error_code ignored;
        fs::remove(part, ignored);
        throw std::runtime_error(archivePath + ": " + why);
    };
    for (const ZipEntry& entry : entries) {
        // The buffer stays ours until zip_close: entries outlive the loop.
        zip_source_t* source = zip_source_buffer(zip, entry.content.data(), entry.content.size(), 0);
        if (!source) fail("cannot add " + entry.name);
        // On success the archive takes over the source, so it is freed by hand only when the add
        // fails. The overwrite flag makes a repeated name replace the earlier entry.
        const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            fail("cannot add " + entry.name);
        }
        if (!entry.deflate && zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
            fail("cannot store " + entry.name);
    }
    if (zip_close(zip) != 0) {
        // A failed close leaves the archive open, and the message belongs to it, so the text is
        // copied before the discard.
        std::string why = zip_strerror(zip);
        zip_discard(zip);
        std::error_code ignored;
        fs::remove(part, ignored);
        throw std::runtime_error(archivePath + ": " + why);
    }
    fs::rename(part, archivePath);
}

void writeZipOfDirectory(const std::string& archivePath, const std::string& directory) {
    std::vector<ZipEntry> entries;
    for (const auto& item : fs::recursive_directory_iterator(directory)) {
        if (!item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string extension = item.path().extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool compressedAlready = extension == ".png" || extension == ".mp3" || extension == ".ogg";
        entries.push_back({fs::relative(item.path(), directory).generic_string(), bytes.str(), !compressedAlready});
    }
    std::sort(entries.begin(), entries.end(), [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
    writeZip(archivePath, entries);
}

}  // namespace plat
