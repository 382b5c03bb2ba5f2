#pragma once
// UTF-8 by characters, as the game counts and cuts its texts. A broken
// sequence (a stray continuation byte, a truncated or overlong sequence, a
// surrogate, a value above U+10FFFF) counts as one character per bad byte
// and decodes to U+FFFD, so nothing here reads past the text or throws.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The number of characters.
int utf8Length(std::string_view text);

// Characters i to j, 1-based and both inclusive; a negative index counts
// from the end (-1 is the last character). Indexes are clamped to the text,
// and i after j gives "". The bytes are returned as they stand, so a broken
// sequence inside the range is kept, never rewritten.
//   utf8Sub("가나다", 2, 3) == "나다", utf8Sub("가나다", -1) == "다"
std::string utf8Sub(std::string_view text, int i, int j = -1);

// The code points, with U+FFFD for every broken byte.
std::vector<char32_t> utf8CodePoints(std::string_view text);
// The same into `out` (cleared first), which keeps its buffer between calls.
void utf8CodePoints(std::string_view text, std::vector<char32_t>& out);

// Appends the UTF-8 form of a code point (U+FFFD for one that has none).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace plat
