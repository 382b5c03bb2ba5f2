/*
 * Tests helpers that count, cut, decode and encode UTF-8 by character. A byte that fits no valid
 * sequence counts as one character, so positions stay defined in broken text; cutting keeps such
 * bytes as they are, while decoding yields the replacement character for them.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

using plat::utf8Length;
using plat::utf8Sub;

TEST(Utf8, LengthCountsCharactersNotBytes) {
    EXPECT_EQ(utf8Length(""), 0);
    EXPECT_EQ(utf8Length("abc"), 3);
    EXPECT_EQ(utf8Length("골드가 부족합니다!"), 10);
    EXPECT_EQ(utf8Length("\xF0\x9F\x98\x80x"), 2);  // a 4-byte character
}

TEST(Utf8, SubIsOneBasedInclusiveWithNegativeIndexesFromTheEnd) {
    struct Case {
        int i, j;
        const char* expected;
    };
    // Indexes out of range are clamped: with four characters, -9 and 0 act as 1 and 99 as 4. A
    // start beyond the end or after j gives an empty string.
    const Case cases[] = {
        {1, 1, "가"},   {2, 3, "나다"}, {1, -1, "가나다라"}, {-2, -1, "다라"}, {3, 99, "다라"},
        {0, 2, "가나"}, {3, 2, ""},     {5, 9, ""},          {-9, 1, "가"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8Sub("가나다라", c.i, c.j), c.expected) << c.i << "," << c.j;
    EXPECT_EQ(utf8Sub("가나다라", 3), "다라");
}

TEST(Utf8, BrokenSequencesCountAsOneCharacterPerBadByteAndAreKept) {
    // a stray continuation byte, a truncated 3-byte lead, an overlong "/", a surrogate
    const std::string broken =
        "a\x80"
        "b\xE3\x81"
        "c\xC0\xAF"
        "d\xED\xA0\x80";
    // Four letters plus 1 + 2 + 2 + 3 bad bytes make 12.
    EXPECT_EQ(utf8Length(broken), 12);
    EXPECT_EQ(utf8Sub(broken, 2, 2), "\x80");
    EXPECT_EQ(utf8Sub("가\xE3", 2), "\xE3");  // truncated at the very end
    std::vector<char32_t> points = plat::utf8CodePoints("a\x80가");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1], plat::kReplacementCharacter);
    EXPECT_EQ(points[2], U'가');
}

TEST(Utf8, AppendEncodesEveryLengthAndReplacesImpossibleValues) {
    std::string out;
    for (char32_t c : {U'A', U'\u00E9', U'가', U'\U0001F600'}) plat::appendUtf8(out, c);
    EXPECT_EQ(out, "A\u00E9가\U0001F600");
    EXPECT_EQ(plat::utf8CodePoints(out).size(), 4u);
    std::string bad;
    plat::appendUtf8(bad, 0xD800);
    plat::appendUtf8(bad, 0x110000);
    EXPECT_EQ(bad, "\uFFFD\uFFFD");
}
