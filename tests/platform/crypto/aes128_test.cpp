/*
 * Checks AES-128 in ECB mode against published vectors and then against its own inverse. Keys,
 * plain texts and cipher texts are raw byte strings, which fromHex makes from the hex vectors.
 * Both functions return an optional that is empty when the input is refused, so the tests check
 * for a value before reading it and expect none for bad keys, lengths or padding. Padding is on by
 * default, and BlockPadding::None exposes the bare block cipher.
 */
#include "platform/crypto/aes128.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

// Two digits make one byte, so "2b7e" gives the bytes 0x2b and 0x7e. A single digit left at the
// end is ignored.
std::string fromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

struct KnownAnswer {
    const char* name;
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 appendix B (the worked cipher example) and appendix C.1 (AES-128).
const KnownAnswer kFips197[] = {
    {"AppendixB", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"AppendixC1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
};

class Aes128KnownAnswer : public testing::TestWithParam<KnownAnswer> {};

TEST_P(Aes128KnownAnswer, EnciphersAndDeciphersOneBlock) {
    const auto& v = GetParam();
    // An empty optional never equals a string, so a refused input fails this comparison too.
    EXPECT_EQ(aes128EcbEncrypt(fromHex(v.key), fromHex(v.plain), BlockPadding::None), fromHex(v.cipher));
    EXPECT_EQ(aes128EcbDecrypt(fromHex(v.key), fromHex(v.cipher), BlockPadding::None), fromHex(v.plain));
}

TEST_P(Aes128KnownAnswer, PaddedBlockStartsWithTheSameCipherBlockAndAddsAFullPaddingBlock) {
    const auto& v = GetParam();
    const auto sealed = aes128EcbEncrypt(fromHex(v.key), fromHex(v.plain));
    ASSERT_TRUE(sealed);
    ASSERT_EQ(sealed->size(), 32u);
    EXPECT_EQ(sealed->substr(0, 16), fromHex(v.cipher));
    const auto paddingBlock = aes128EcbDecrypt(fromHex(v.key), sealed->substr(16), BlockPadding::None);
    // A full 16-byte plain text gets a whole extra block, each byte holding the padding length 16,
    // or 0x10. ECB blocks are independent, so it can be deciphered alone.
    EXPECT_EQ(paddingBlock, std::string(16, '\x10'));
}

// Uses the vector's name as the test name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Fips197, Aes128KnownAnswer, testing::ValuesIn(kFips197),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Aes128, PaddedRoundTripsKeepEveryLength) {
    const std::string key = "0123456789abcdef";
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        std::string plain;
        for (std::size_t i = 0; i < length; ++i) plain += char(i * 7 + 3);
        const auto sealed = aes128EcbEncrypt(key, plain);
        ASSERT_TRUE(sealed) << length;
        // Padding adds at least one byte: 15 bytes give 16, but 16 give 32, and an empty text
        // still gives 16.
        EXPECT_EQ(sealed->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(aes128EcbDecrypt(key, *sealed), plain) << length;
    }
}

TEST(Aes128, EcbRepeatsEqualBlocks) {
    const auto sealed = aes128EcbEncrypt("0123456789abcdef", std::string(32, 'a'), BlockPadding::None);
    ASSERT_TRUE(sealed);
    // ECB has no chaining, so equal plain blocks under one key give equal cipher blocks.
    EXPECT_EQ(sealed->substr(0, 16), sealed->substr(16, 16));
}

TEST(Aes128, RefusesKeysThatAreNotSixteenBytes) {
    EXPECT_FALSE(aes128EcbEncrypt("short", "text"));
    EXPECT_FALSE(aes128EcbEncrypt(std::string(17, 'k'), "text"));
    // The cipher text is a whole block here, so only the 15-byte key can be the cause of the
    // refusal.
    EXPECT_FALSE(aes128EcbDecrypt(std::string(15, 'k'), std::string(16, 'x')));
}

TEST(Aes128, RefusesMalformedCipherText) {
    const std::string key = "0123456789abcdef";
    EXPECT_FALSE(aes128EcbDecrypt(key, "not a block"));
    EXPECT_FALSE(aes128EcbDecrypt(key, std::string(15, 'x'), BlockPadding::None));
    // Without padding, enciphering also accepts whole blocks only, and three bytes are not one.
    EXPECT_FALSE(aes128EcbEncrypt(key, "odd", BlockPadding::None));
    // A block whose deciphered padding is not valid.
    const auto badPadding = aes128EcbEncrypt(key, std::string(15, 'a') + '\x00', BlockPadding::None);
    ASSERT_TRUE(badPadding);
    // The last deciphered byte is 0, but a valid padding length lies between 1 and 16.
    EXPECT_FALSE(aes128EcbDecrypt(key, *badPadding));
}

TEST(Aes128, WrongKeyDoesNotRecoverThePlainText) {
    const auto sealed = aes128EcbEncrypt("0123456789abcdef", "secret message");
    ASSERT_TRUE(sealed);
    // A wrong key usually yields invalid padding and so no value; should the padding happen to
    // look valid, the text still differs. Either result passes.
    EXPECT_NE(aes128EcbDecrypt("fedcba9876543210", *sealed), std::optional<std::string>("secret message"));
}

}  // namespace
}  // namespace plat
