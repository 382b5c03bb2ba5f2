#pragma once
// Base64 with the standard alphabet ("+", "/", "=" fill, no line breaks).

#include <string>
#include <string_view>

namespace plat {

std::string base64Encode(std::string_view bytes);

// Lenient: characters outside the alphabet (line breaks, blanks, "=") are
// skipped, and bits left over that make no whole byte are dropped.
std::string base64DecodeLenient(std::string_view text);

}  // namespace plat
