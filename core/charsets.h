#pragma once
// The bitmap-font charsets every UI object may write in (newCandyText): each
// is registered once, as soon as its font file is among the downloaded art.

#include <string>
#include <utility>
#include <vector>

namespace ov::charsets {

// Charset name and font file, in the order they are registered.
const std::vector<std::pair<std::string, std::string>>& table();

// Registers every charset not registered yet whose file is in the
// resource directory; a missing file is tried again on the next call.
void registerAll();

}  // namespace ov::charsets
