// Marked-up texts (the small HTML subset) and their colour names.
#include <cstdint>
#include <string_view>

#include "platform/text/markup.h"

namespace {
void walk(const std::vector<plat::MarkupPiece>& pieces) {
    for (const plat::MarkupPiece& piece : pieces) {
        for (const auto& [name, value] : piece.attributes) (void)plat::colorByName(value);
        walk(piece.children);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    walk(plat::parseMarkup(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
