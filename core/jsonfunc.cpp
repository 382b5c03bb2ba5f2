#include "core/jsonfunc.h"

#include <sstream>

#include "platform/runtime/runtime.h"
#include "platform/storage/json_file.h"

namespace ov::jsonfunc {

bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return path.back() != '/';
}

namespace {
std::string resolve(const std::string& path) {
    return plat::Runtime::current().device().resourceDirectory() + "/" + path;
}
}  // namespace

std::optional<plat::Json> loadTable(const std::string& path) {
    if (!isSafeRelativePath(path)) return std::nullopt;
    return plat::readJsonFile(resolve(path));
}

bool saveTable(const plat::Json& value, const std::string& path) {
    if (!isSafeRelativePath(path)) return false;
    try {
        plat::writeJsonFile(resolve(path), value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace ov::jsonfunc
