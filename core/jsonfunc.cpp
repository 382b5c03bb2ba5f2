/*
 * Reads and writes JSON files below the device's resource directory, refusing unsafe paths before
 * any file is touched.
 */
#include "core/jsonfunc.h"

#include "platform/device/device.h"
#include "platform/storage/file_name.h"
#include "platform/storage/json_file.h"

namespace ov::jsonfunc {

namespace {
std::string resolve(const plat::Device& device, const std::string& path) {
    return device.resourceDirectory() + "/" + path;
}
}  // namespace

std::optional<plat::Json> loadTable(const plat::Device& device, const std::string& path) {
    // resolve only joins strings, so this check must come first.
    if (!plat::isSafeRelativePath(path)) return std::nullopt;
    return plat::readJsonFile(resolve(device, path));
}

bool saveTable(const plat::Device& device, const plat::Json& value, const std::string& path) {
    if (!plat::isSafeRelativePath(path)) return false;
    // Turns a failed write into false, so callers must look at the result to notice it.
    try {
        plat::writeJsonFile(resolve(device, path), value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace ov::jsonfunc
