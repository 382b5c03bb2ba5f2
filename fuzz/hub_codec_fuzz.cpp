// The hub's text codecs: what decodes is what was encoded.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hub/hub_codec.h"

// The decoders meet raw text first and only have to return. Both round trips then demand the exact
// input back, whatever its bytes, so neither encoder may drop or replace one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ov::hub;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)urldecode(text);
    (void)urlencode(text);
    (void)xmlUnescape(text);
    (void)hexDecode(text);
    if (hexDecode(hexEncode(text)) != std::string(text)) std::abort();
    if (xmlUnescape(xmlEscape(text)) != text) std::abort();
    (void)fitKey(text, "0123456789abcdef");
    return 0;
}
