// Resource packs: whatever the archive holds, nothing lands outside the
// target, and a failed extraction leaves the target as it was, byte for byte.
// The target holds files and folders for an archive's names to collide with
// (fuzz/zip.dict has the pieces).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "platform/archive/zip_extractor.h"
#include "platform/storage/file_name.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every path under root with what it holds ("<folder>", "<link>" or the bytes).
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string& held = paths[entry.path().string()];
        if (entry.is_symlink()) held = "<link>";
        else if (entry.is_directory()) held = "<folder>";
        else held = bytesOf(entry.path());
    }
    return paths;
}

const fs::path& workFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "ostravine-zip-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& work = workFolder();
    const fs::path target = work / "documents";
    fs::remove_all(work);
    fs::create_directories(target / "images/ui");
    fs::create_directories(target / "I");
    { std::ofstream(target / "kept.txt") << "kept"; }
    { std::ofstream(target / "images/a.png") << "old picture"; }
    { std::ofstream(target / "I/k") << "inside a folder"; }
    const fs::path archive = work / "pack.zip";
    {
        std::ofstream out(archive, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::set<std::string> outsideBefore = {archive.string(), target.string()};
    const std::map<std::string, std::string> before = snapshot(target);

    plat::ZipLimits limits;
    limits.maxTotalBytes = 1 << 20;
    limits.maxEntries = 256;
    limits.isReserved = plat::isGameStateName;
    const plat::ZipResult result = plat::extractZip(archive.string(), target.string(), limits);

    for (const auto& entry : fs::directory_iterator(work)) {
        if (!outsideBefore.count(entry.path().string())) std::abort();  // landed beside the target
    }
    const std::map<std::string, std::string> after = snapshot(target);
    if (!result.ok && after != before) std::abort();  // a failure changed the target
    for (const auto& [path, held] : after) {
        if (held == "<link>") std::abort();
    }
    return 0;
}
