/*
 * Takes the identifier kept in the file, or writes the current one there first, then picks between
 * them by platform.
 */
#include "online/startup/devicekey.h"

#include <filesystem>

#include "platform/device/device.h"
#include "platform/storage/json_file.h"

namespace ov {

std::string formDeviceKey(plat::Device& device, bool simulator) {
    std::string current = device.deviceId();
    std::string path = (std::filesystem::path(device.documentsDirectory()) / "savedid.json").string();
    std::optional<plat::Json> saved = plat::readJsonFile(path);
    // JSON that is not a string counts as missing, so get below finds a string.
    if (!saved || !saved->is_string()) {
        plat::writeJsonFile(path, current, 0600);
        saved = current;
    }
    if (device.platformName() == "ios" || simulator) return saved->get<std::string>();
    return current;
}

}  // namespace ov
