/*
 * Converts bytes to Base64 text and back by regrouping 8-bit units as 6-bit ones. Encoding takes
 * three bytes at a time and then the tail; decoding feeds single characters through a bit buffer.
 */
#include "platform/crypto/base64.h"

#include <cstdint>

namespace plat {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts keep bytes of 128 and up from sign-extending over their neighbours.
        // "Man" gives 0x4D616E, split into 19, 22, 5 and 46: "TWFu".
        const std::uint32_t group = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                                    (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: "M" gives "TQ==" and "Ma" gives "TWE=".
        std::uint32_t group = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2) group |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64DecodeLenient(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        const int sextet = sextetOf(c);
        if (sextet < 0) continue;
        // At most 6 unwritten bits wait between characters; the mask below removes older ones.
        // "TQ" gathers 12 bits, 1232, and 1232 >> 4 is 77, "M"; the last 4 bits are dropped.
        bits = (bits << 6) | std::uint32_t(sextet);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out += char((bits >> bitCount) & 0xFF);
        }
    }
    return out;
}

}  // namespace plat
