// Cut-scene scripts and talk lists: whatever the text, the decoders give
// records or raise a script error, and every record's options decode or
// count as none.
#include <cstdint>
#include <string>

#include "core/console.h"
#include "platform/app/error.h"
#include "story/control/eventcommand.h"
#include "story/cutscene/eventscript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ov::setConsoleEnabled(false);
    try {
        for (const ov::EventRecord& record : ov::decodeEventScript(text)) (void)record.hasOptions();
    } catch (const plat::ScriptError&) {}
    try {
        (void)ov::decodeControlEvents(text);
    } catch (const plat::ScriptError&) {}
    (void)ov::decodeEventOptions(text);
    return 0;
}
