// The JSON helpers on outside text: parse, compare, read numbers, print.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/json/json_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<plat::Json> value = plat::parseJson(text);
    if (!value) return 0;
    // The depth is measured on the raw text, so text that parsed must lie within kMaxJsonDepth.
    if (plat::nestsDeeperThan(text, plat::kMaxJsonDepth)) std::abort();  // parsed what it should refuse
    const plat::Json copy = *value;
    if (!plat::strictEquals(*value, copy)) std::abort();
    (void)plat::toText(*value);
    (void)value->dump();
    // For an object the loop visits the member values, not the keys. Elements may be plain numbers
    // or texts, so field is also asked about values that have no members.
    if (value->is_structured()) {
        for (const plat::Json& element : *value) {
            (void)plat::readNumber(element);
            (void)plat::toText(element);
            (void)plat::field(element, "key");
        }
    }
    return 0;
}
