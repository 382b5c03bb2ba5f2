#include "hub/hub_codec.h"

#include <gtest/gtest.h>

namespace ov::hub {
namespace {

struct TextPair {
    std::string plain;
    std::string coded;
};

TEST(HubUrlCodec, EncodesAsTheHubExpects) {
    const TextPair cases[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"a b", "a+b"},
        {"1+1", "1%2B1"},
        {"line\nbreak", "line%0D%0Abreak"},
        {"a\"b<c&d>", "a%22b%3Cc%26d%3E"},
        {"100%", "100%25"},
        {"\xED\x95\x9C", "%ED%95%9C"},  // each byte of a multi-byte character
        {"-_.~", "%2D%5F%2E%7E"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(urlencode(c.plain), c.coded) << c.plain;
        EXPECT_EQ(urldecode(c.coded), c.plain) << c.coded;
    }
}

TEST(HubUrlCodec, DecodesLowerCaseHexPlusAsBlankAndLeavesBrokenEscapes) {
    EXPECT_EQ(urldecode("%e4%b8%ad"), "\xE4\xB8\xAD");
    EXPECT_EQ(urldecode("a+b%20c"), "a b c");
    EXPECT_EQ(urldecode("100%"), "100%");
    EXPECT_EQ(urldecode("%zz%4"), "%zz%4");
    EXPECT_EQ(urldecode("a\r\nb"), "a\nb");
    // A plus sign only survives the trip encoded.
    EXPECT_EQ(urldecode("1+1"), "1 1");
}

TEST(HubHexCodec, UpperCaseOutAndEitherCaseIn) {
    EXPECT_EQ(hexEncode(std::string("\x00\x7f\xab\xff", 4)), "007FABFF");
    EXPECT_EQ(hexDecode("007fABff"), std::string("\x00\x7f\xab\xff", 4));
    EXPECT_EQ(hexDecode(""), "");
}

TEST(HubHexCodec, RefusesOddLengthAndNonHex) {
    EXPECT_FALSE(hexDecode("ABC"));
    EXPECT_FALSE(hexDecode("G0"));
    EXPECT_FALSE(hexDecode("0 "));
}

TEST(HubXmlCodec, EscapesTagCharactersButNotQuotes) {
    EXPECT_EQ(xmlEscape("<a b=\"1\" c='2'>&</a>"), "&lt;a b=\"1\" c='2'&gt;&amp;&lt;/a&gt;");
}

TEST(HubXmlCodec, UnescapesTheFiveEntitiesOnceAndKeepsOthers) {
    EXPECT_EQ(xmlUnescape("&lt;&gt;&amp;&quot;&apos;"), "<>&\"'");
    EXPECT_EQ(xmlUnescape("&amp;lt;"), "&lt;");  // one pass: not decoded twice
    EXPECT_EQ(xmlUnescape("&nbsp; &#60; &#x3C; & alone"), "&nbsp; &#60; &#x3C; & alone");
    EXPECT_EQ(xmlUnescape(xmlEscape("<x a=\"&\">")), "<x a=\"&\">");
}

TEST(HubKeyFitting, FitsEveryKeyToSixteenBytes) {
    const std::string fallback = "DefaultKey123456";
    const TextPair cases[] = {
        {"abcde", "abcdeabcdeabcdea"},  // repeated, then cut
        {"0123456789abcdefghij", "0123456789abcdef"},  // first 16 kept
        {"0123456789abcdef", "0123456789abcdef"},  // unchanged
        {"", fallback},  // empty gives the default
        {"k", "kkkkkkkkkkkkkkkk"},
    };
    for (const auto& c : cases) EXPECT_EQ(fitKey(c.plain, fallback), c.coded) << c.plain;
}

}  // namespace
}  // namespace ov::hub
