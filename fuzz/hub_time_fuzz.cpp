// The hub's time texts and whole numbers.
#include <cstdint>
#include <string_view>

#include "hub/hub_reply.h"
#include "hub/vostel_helper.h"

// Neither result is checked: both readers just have to return on arbitrary bytes, empty input
// included, since an exception would end the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ov::hub::convertUnixTimestamp(text);
    (void)ov::hub::parseWholeNumber(text);
    return 0;
}
