// The settings file: read, then looked up the way the game looks it up.
#include <cstdint>
#include <string>

#include "platform/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const plat::Settings settings = plat::Settings::fromText(text, "fuzz");
        for (const char* path :
             {"log.host", "backend.timeoutSeconds", "serverSet.prod.endpoint", "simulator", "fonts"}) {
            (void)settings.text(path, "x");
            (void)settings.number(path, 1);
            (void)settings.flag(path);
        }
    } catch (const plat::SettingsError&) {}
    return 0;
}
