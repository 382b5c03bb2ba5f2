/*
 * Checks the encoder and the lenient decoder against fixed pairs, then against each other, so that
 * a mistake the two had in common would still show in the pairs.
 */
#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

struct Base64Case {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10 vectors, plus bytes that reach "+" and "/".
const Base64Case kCases[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xff\xbf", "+/+/"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const auto& c : kCases) {
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64DecodeLenient(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, DecodingSkipsForeignCharactersAndDropsLeftoverBits) {
    // The space falls inside the group YmFy, so bits already gathered must survive a skipped
    // character.
    EXPECT_EQ(base64DecodeLenient("Zm9v\r\nYm Fy"), "foobar");
    // An equals sign in mid-group is skipped as well and does not end the decoding.
    EXPECT_EQ(base64DecodeLenient("Zm=9v"), "foo");
    EXPECT_EQ(base64DecodeLenient("Zm9vY"), "foo");  // six bits make no byte
    EXPECT_EQ(base64DecodeLenient("!!!"), "");
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    EXPECT_EQ(base64DecodeLenient(base64Encode(all)), all);
}

}  // namespace
}  // namespace plat
