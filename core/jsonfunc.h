#pragma once
// JSON files among the application's own files (its resource directory):
// tables shipped with the game and the diary settings.

#include <optional>
#include <string>

#include "platform/json/json_util.h"

namespace plat {
class Device;
}

namespace ov::jsonfunc {

// A relative path inside the device's resource directory; nothing when the
// file is missing, unreadable, not JSON, or the path would leave the directory.
std::optional<plat::Json> loadTable(const plat::Device& device, const std::string& path);
// Replaces the file's content; false when it cannot be written.
bool saveTable(const plat::Device& device, const plat::Json& value, const std::string& path);

}  // namespace ov::jsonfunc
