/*
 * Judges names by their text alone, without asking the file system.
 */
#include "platform/storage/file_name.h"

#include <algorithm>
#include <cctype>

namespace plat {

bool isBareName(const std::string& name) {
    if (name.empty() || name == "." || name.rfind("..", 0) == 0) return false;
    // The length 3 keeps the NUL in the set; built from the bare literal, the string would end
    // before it.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::optional<std::string> safeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find_first_of(std::string("\\\0", 2)) != std::string::npos) {
        return std::nullopt;
    }
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;  // "C:..."
    std::string out;
    std::size_t start = 0;
    // The steps of "./ui//a.png" are ".", "ui", "" and "a.png", which leave "ui/a.png". After a
    // trailing slash the last round sees an empty step and drops it.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string step = path.substr(start, slash - start);
        if (step == "..") return std::nullopt;
        if (!step.empty() && step != ".") out += (out.empty() ? "" : "/") + step;
        start = slash + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

bool isSafeRelativePath(const std::string& path) {
    const std::optional<std::string> tidy = safeRelativePath(path);
    // "ui//a.png" tidies to "ui/a.png", which differs, so it is refused.
    return tidy && *tidy == path;
}

bool isGameStateName(const std::string& relativePath) {
    std::string first = relativePath.substr(0, relativePath.find('/'));
    // The unsigned char matters: std::tolower is undefined for negative values.
    std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return std::tolower(c); });
    if (first.empty() || first.front() == '.') return true;
    if (first.ends_with(".box") || first.find(".box-") != std::string::npos) return true;
    return first == "savedid.json" || first == "social_post_session.json";
}

}  // namespace plat
