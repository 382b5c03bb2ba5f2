/*
 * Resolves what a Job holds into what the passes work with: a log stream, a font file, an output
 * path and parsed JSON. Bad input becomes a ToolError naming the file, font or path, which ends
 * the run with that message.
 */
#include "tools/placeholder/job.h"

#include "platform/storage/file_name.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace ov::placeholder {

std::ostream& Job::out() const { return log ? *log : std::cout; }

std::filesystem::path Job::fontFile(const std::string& gameFontName) const {
    plat::Json settings = readJson(assetsDir / "settings.json");
    const plat::Json* fonts = plat::field(settings, "fonts");
    const plat::Json* file = fonts ? plat::field(*fonts, gameFontName) : nullptr;
    if (!file || !file->is_string()) throw ToolError("settings.json maps no font file to \"" + gameFontName + "\"");
    std::filesystem::path path = file->get<std::string>();
    // A relative entry counts from the assets folder, not from the working directory; an absolute
    // one is used as it stands.
    if (path.is_relative()) path = assetsDir / path;
    return path;
}

std::filesystem::path Job::outputPath(const std::string& relative) const {
    std::optional<std::string> safe = plat::safeRelativePath(relative);
    if (!safe) throw ToolError("\"" + relative + "\" is not a path inside the output folder");
    return outDir / *safe;
}

plat::Json readJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError(path.string() + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        // An empty file leaves an empty buffer, which the parser rejects, so it is reported below
        // like any malformed text.
        return plat::Json::parse(buffer.str());
    } catch (const plat::Json::exception& e) {
        throw ToolError(path.string() + ": not valid JSON (" + e.what() + ")");
    }
}

}  // namespace ov::placeholder
