#pragma once
// What one run of the placeholder tool works on, shared by every pass.

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/json/json_util.h"

namespace ov::placeholder {

// A fault in the inputs (a bad descriptor, a missing font); the message says where.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Language { Korean, English };

struct Job {
    std::filesystem::path assetsDir;  // the application's assets/ (imageAtlases/, settings.json)
    std::filesystem::path dataDir;  // the tool's own data files
    std::filesystem::path outDir;  // laid out like the documents directory
    Language language = Language::Korean;
    std::ostream* log = nullptr;
    // The packs pass zips outDir into resource packs here (nothing when empty),
    // from the first pack a fresh install fetches up to packTarget.
    std::filesystem::path packsDir;
    int packTarget = 43;

    std::ostream& out() const;
    // The TrueType file the settings map a game font name to.
    std::filesystem::path fontFile(const std::string& gameFontName) const;
    // A path below outDir from a relative name such as "images/ui/common.png";
    // raises a ToolError for absolute paths and ".." parts.
    std::filesystem::path outputPath(const std::string& relative) const;
};

// Reads a JSON file, raising a ToolError that names it when it is missing or invalid.
plat::Json readJson(const std::filesystem::path& path);

}  // namespace ov::placeholder
