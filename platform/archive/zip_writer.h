#pragma once
// Writing ZIP archives: resource packs (the pack builder) and test fixtures.
// The archive is written under a temporary name and renamed when complete.

#include <string>
#include <vector>

namespace plat {

struct ZipEntry {
    std::string name;  // path inside the archive, "/"-separated
    std::string content;  // the file's bytes
    bool deflate = true;  // false: stored as it is
};

// Throws std::runtime_error naming the archive on failure.
void writeZip(const std::string& archivePath, const std::vector<ZipEntry>& entries);
// Every regular file below `directory`, named by its path relative to it, in
// name order (so the same tree gives the same archive). Files of a format
// that is compressed already (PNG, MP3, OGG) are stored as they are:
// deflating them again saves little and costs every unpacking an inflate.
void writeZipOfDirectory(const std::string& archivePath, const std::string& directory);

}  // namespace plat
