/*
 * Turns text into the forms a hub message carries and back again. The url pair is symmetric:
 * encoding puts a CR before each line feed and decoding drops a CR that stands before one, so text
 * comes back unchanged. Hex and percent forms share one digit table and one digit reader, which
 * write upper case and read either case. The functions keep no state and work byte by byte, so a
 * UTF-8 character is treated as several bytes.
 */
#include "hub/hub_codec.h"

#include <array>

namespace ov::hub {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kKeyBytes = 16;

bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// -1 marks a character that is no hex digit; callers test for it before doing arithmetic with the
// result.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes an unsigned byte because a negative char would give a negative index after the shift: 0xC3
// gives "%C3".
void appendPercent(std::string& out, unsigned char byte) {
    out += '%';
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 15];
}

}  // namespace

std::string urlencode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        if (c == '\n') {
            appendPercent(out, '\r');
            appendPercent(out, '\n');
        } else if (c == ' ') {
            out += '+';
        } else if (isAsciiAlnum(c)) {
            out += c;
        } else {
            appendPercent(out, static_cast<unsigned char>(c));
        }
    }
    return out;
}

std::string urldecode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            bytes += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    // CR LF is folded in a second pass, once escaped and literal bytes look alike. A CR with no
    // line feed after it is kept.
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out += bytes[i];
    }
    return out;
}

std::string hexEncode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 15];
    }
    return out;
}

std::optional<std::string> hexDecode(std::string_view hex) {
    // Empty input passes and gives an empty string, not a failure.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += char(high * 16 + low);
    }
    return out;
}

std::string xmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Replaced text is not read again, so "&amp;lt;" becomes "&lt;" and not "<".
std::string xmlUnescape(std::string_view text) {
    struct Entity {
        std::string_view name;
        char value;
    };
    static constexpr std::array<Entity, 5> kEntities = {
        {{"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& entity : kEntities) {
                if (text.substr(i, entity.name.size()) == entity.name) {
                    out += entity.value;
                    i += entity.name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::string fitKey(std::string_view key, std::string_view fallback) {
    if (key.empty()) key = fallback;
    // Without this return the loop below would append nothing and never end.
    if (key.empty()) return {};  // no key at all: the caller refuses it
    std::string fitted;
    while (fitted.size() < kKeyBytes) fitted += key;
    // A 5-byte key "abcde" grows to 20 bytes, then is cut to "abcdeabcdeabcdea".
    fitted.resize(kKeyBytes);
    return fitted;
}

}  // namespace ov::hub
