#pragma once
// AES-128 in ECB mode with a 16-byte key. ECB shows repeated blocks, so it is
// only here for peers that require it (the game hub); do not pick it for new
// protocols.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr std::size_t kAes128KeyBytes = 16;
inline constexpr std::size_t kAesBlockBytes = 16;

// Pkcs7 is the cipher's default fill of the last block (a whole block of
// padding when the text already ends on a block boundary). None requires
// input that is a whole number of blocks.
enum class BlockPadding { Pkcs7, None };

// Both return nothing when the key is not 16 bytes, when unpadded input is not
// a whole number of blocks, or when deciphered padding is not well formed.
std::optional<std::string> aes128EcbEncrypt(std::string_view key, std::string_view plain,
                                            BlockPadding padding = BlockPadding::Pkcs7);
std::optional<std::string> aes128EcbDecrypt(std::string_view key, std::string_view cipher,
                                            BlockPadding padding = BlockPadding::Pkcs7);

}  // namespace plat
