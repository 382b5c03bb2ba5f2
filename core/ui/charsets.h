#pragma once
// The bitmap-font charsets every UI object may write in (newCandyText): each
// is registered once, the first time a text asks for it (its font file comes
// with the resource packs).

#include <string>
#include <utility>
#include <vector>

namespace ov::charsets {

// Charset name and font file.
const std::vector<std::pair<std::string, std::string>>& table();

// Registers the charset from its file in `resourceDirectory` unless it is
// registered already; a name not in the table is left alone (the font
// component then reports it). A missing file raises.
void registerCharset(const std::string& name, const std::string& resourceDirectory);

}  // namespace ov::charsets
