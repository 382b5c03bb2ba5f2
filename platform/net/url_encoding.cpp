/*
 * Escapes text byte by byte, and builds query strings by escaping both halves of each pair before
 * joining them, so a '&' or '=' inside a value cannot split it.
 */
#include "platform/net/url_encoding.h"

#include <cctype>

namespace plat {

std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: byte 0xE9 gives hex[14] and hex[9], "%E9".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string queryString(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        if (!out.empty()) out += '&';
        out += percentEncode(key) + '=' + percentEncode(value);
    }
    return out;
}

}  // namespace plat
