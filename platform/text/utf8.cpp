/*
 * Splits UTF-8 text into characters and encodes code points back into bytes. decodeAt holds the
 * rules for what counts as one character, and the counting, cutting and decoding functions all
 * step through the text with it, so their counts agree. appendUtf8 goes the other way and shares
 * only the replacement character.
 */
#include "platform/text/utf8.h"

namespace plat {

namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken, at least 1
};

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the character at pos (pos < text.size()).
Decoded decodeAt(std::string_view text, std::size_t pos) {
    auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length;
    char32_t value;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return {kReplacementCharacter, 1};
    }
    if (pos + length > text.size()) return {kReplacementCharacter, 1};
    for (std::size_t k = 1; k < length; ++k) {
        auto c = static_cast<unsigned char>(text[pos + k]);
        // Only the lead byte is given up; the bytes after it are decoded afresh, so a good
        // character right behind a cut-off sequence survives.
        if (!isContinuation(c)) return {kReplacementCharacter, 1};
        // For EA B0 80 the value goes 0xA, 0x2B0, 0xAC00.
        value = (value << 6) | (c & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte form must
    // reach.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kReplacementCharacter, 1};
    return {value, length};
}

// Byte offsets where each character starts, plus the end.
std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < text.size(); pos += decodeAt(text, pos).length) starts.push_back(pos);
    starts.push_back(text.size());
    return starts;
}

}  // namespace

int utf8Length(std::string_view text) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += decodeAt(text, pos).length) ++count;
    return count;
}

std::string utf8Sub(std::string_view text, int i, int j) {
    std::vector<std::size_t> starts = characterStarts(text);
    int n = static_cast<int>(starts.size()) - 1;
    if (i < 0) i = n + i + 1;
    if (j < 0) j = n + j + 1;
    if (i < 1) i = 1;
    if (j > n) j = n;
    // Also catches empty text and an i past the end, so the indexes below stay in range.
    if (i > j) return "";
    // For "가나다" starts is {0, 3, 6, 9}, so characters 2 to 3 are the 6 bytes from starts[1] up to
    // starts[3].
    return std::string(text.substr(starts[i - 1], starts[j] - starts[i - 1]));
}

std::vector<char32_t> utf8CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    utf8CodePoints(text, out);
    return out;
}

void utf8CodePoints(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        Decoded d = decodeAt(text, pos);
        out.push_back(d.codePoint);
        pos += d.length;
    }
}

void appendUtf8(std::string& out, char32_t c) {
    // After this the value fits in 21 bits, so four bytes are enough. U+00E9 takes the two-byte
    // branch and gives C3 A9.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace plat
