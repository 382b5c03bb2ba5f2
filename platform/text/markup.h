#pragma once
// A small HTML subset for marked-up texts: plain runs and elements with a
// tag, attributes and children. Lenient like a browser: unknown tags are kept
// for the caller to skip, unclosed elements end with the text, a stray
// closing tag is ignored. Only "br" and "img" stand alone.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct MarkupPiece {
    bool isText = true;
    std::string text;  // plain runs (entities decoded)
    std::string tag;  // elements, lower case
    std::map<std::string, std::string> attributes;  // names lower case
    std::vector<MarkupPiece> children;
};

// Elements nest at most this deep; deeper tags are dropped, their text kept.
inline constexpr std::size_t kMaxMarkupDepth = 64;

std::vector<MarkupPiece> parseMarkup(std::string_view text);

struct Rgb255 {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb255&) const = default;
};

// The HTML colour names ("red", "navy", ...) and "#rrggbb"; nothing otherwise.
std::optional<Rgb255> colorByName(std::string_view name);

}  // namespace plat
