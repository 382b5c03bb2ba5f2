// The hub's lenient XML reader.
#include <cstdint>
#include <string_view>

#include "hub/hub_xml.h"

namespace {
// Recurses once per nesting level, so its stack use follows the depth readHubXml let through.
std::size_t walk(const ov::hub::XmlNode& node) {
    std::size_t count = node.xarg.size();
    for (const ov::hub::XmlNode& item : node.items) count += walk(item);
    return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Refused text gives no root to walk; the attribute reader below still gets the raw text
    // either way.
    if (auto root = ov::hub::readHubXml(text)) {
        (void)walk(*root);
        (void)root->firstElement();
    }
    (void)ov::hub::readXmlAttributes(text);
    return 0;
}
