/*
 * Prepares the directories at construction and supplies an identifier that is cached in memory and
 * backed by a file. The temporary path is overwritten with the one makePrivateDirectory returns,
 * so callers must use the accessor and not the path they configured.
 */
#include "platform/device/device.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/device/private_directory.h"
#include "platform/storage/json_file.h"

namespace plat {

Device::Device(DeviceConfig config) : config_(std::move(config)) {
    if (!config_.documentsDirectory.empty()) std::filesystem::create_directories(config_.documentsDirectory);
    if (!config_.temporaryDirectory.empty())
        config_.temporaryDirectory = makePrivateDirectory(config_.temporaryDirectory);
}

std::string Device::deviceId() {
    if (!deviceId_.empty()) return deviceId_;
    std::string path = config_.documentsDirectory + "/.device_id";
    std::ifstream in(path);
    std::string stored;
    // Only a word of exactly 32 characters is accepted; a missing, empty or cut-off file leads to
    // a new id that replaces it.
    if (in >> stored && stored.size() == 32) return deviceId_ = stored;
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Each digit carries 4 random bits, so the 32 digits hold 128.
    for (int i = 0; i < 32; ++i) id += kHex[entropy() % 16];
    writeFileAtomically(path, id, 0600);
    return deviceId_ = id;
}

}  // namespace plat
