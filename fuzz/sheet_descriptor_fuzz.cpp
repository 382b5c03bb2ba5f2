// Sheet descriptors (frame tables of the image atlases) from resource packs.
#include <cstdint>
#include <string>

#include "platform/app/error.h"
#include "platform/display/sheet.h"
#include "platform/json/json_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<plat::Json> descriptor =
        plat::parseJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!descriptor) return 0;
    try {
        // Frames count from 1, so the loop includes frameCount() itself. A descriptor refused with
        // ScriptError is a normal outcome, while an exception of another type is not caught here
        // and ends the run.
        auto sheet = plat::ImageSheet::fromDescriptor(*descriptor, "/nonexistent/sheet.png", "fuzz");
        for (int i = 1; i <= sheet->frameCount(); ++i) (void)sheet->frame(i);
        (void)sheet->frameIndex("a");
    } catch (const plat::ScriptError&) {}
    return 0;
}
