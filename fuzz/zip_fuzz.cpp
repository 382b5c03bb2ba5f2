// Resource packs: whatever the archive holds, nothing lands outside the
// target, and a failed extraction leaves the target as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/archive/zip_extractor.h"
#include "platform/storage/file_name.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> everythingUnder(const fs::path& root) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) paths.insert(entry.path().string());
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
    fs::create_directories(target / "images");
    { std::ofstream(target / "kept.txt") << "kept"; }
    const fs::path archive = work / "pack.zip";
    {
        std::ofstream out(archive, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::set<std::string> outsideBefore = {archive.string(), target.string()};
    const std::set<std::string> before = everythingUnder(target);

    plat::ZipLimits limits;
    limits.maxTotalBytes = 1 << 20;
    limits.maxEntries = 256;
    limits.isReserved = plat::isGameStateName;
    const plat::ZipResult result = plat::extractZip(archive.string(), target.string(), limits);

    for (const auto& entry : fs::directory_iterator(work)) {
        if (!outsideBefore.count(entry.path().string())) std::abort();  // landed beside the target
    }
    const std::set<std::string> after = everythingUnder(target);
    if (!result.ok && after != before) std::abort();  // a failure left something behind
    for (const std::string& path : after) {
        if (fs::is_symlink(path)) std::abort();
    }
    return 0;
}
