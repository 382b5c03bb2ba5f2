#pragma once
// Where the running local backend wrote the game's settings for itself.

#include <cstdlib>
#include <string>

namespace ov::test {

inline std::string devserverSettingsFile() {
    if (const char* file = std::getenv("OV_DEV_SETTINGS")) return file;
    const char* source = std::getenv("OV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/devserver/run/ostravine.settings.json";
}

}  // namespace ov::test
