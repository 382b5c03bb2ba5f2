#include "core/jsonfunc.h"

#include "platform/runtime/runtime.h"
#include "platform/storage/file_name.h"
#include "platform/storage/json_file.h"

namespace ov::jsonfunc {

namespace {
std::string resolve(const std::string& path) {
    return plat::Runtime::current().device().resourceDirectory() + "/" + path;
}
}  // namespace

std::optional<plat::Json> loadTable(const std::string& path) {
    if (!plat::isSafeRelativePath(path)) return std::nullopt;
    return plat::readJsonFile(resolve(path));
}

bool saveTable(const plat::Json& value, const std::string& path) {
    if (!plat::isSafeRelativePath(path)) return false;
    try {
        plat::writeJsonFile(resolve(path), value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace ov::jsonfunc
