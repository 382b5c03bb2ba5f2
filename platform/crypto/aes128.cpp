/*
 * Runs AES-128 ECB through OpenSSL's EVP interface, with one routine for both directions. A
 * refused key or a failing cipher call gives an empty optional, which differs from an empty
 * string, a valid result.
 */
#include "platform/crypto/aes128.h"

#include <openssl/evp.h>

#include <memory>

namespace plat {
namespace {

// Lets the unique_ptr free the context on every early return.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

std::optional<std::string> runCipher(bool encrypt, std::string_view key, std::string_view input, BlockPadding padding) {
    if (key.size() != kAes128KeyBytes) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    EVP_CIPHER_CTX_set_padding(context.get(), padding == BlockPadding::Pkcs7 ? 1 : 0);

    // The spare block holds what padding adds: 20 bytes encrypt to 32, and so do 16. The resize
    // below cuts the string to the bytes really written.
    std::string output(input.size() + kAesBlockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    // The last block is finished here, or its padding checked, so what the update wrote is not
    // returned until this succeeds.
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) return std::nullopt;
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

std::optional<std::string> aes128EcbEncrypt(std::string_view key, std::string_view plain, BlockPadding padding) {
    return runCipher(true, key, plain, padding);
}

std::optional<std::string> aes128EcbDecrypt(std::string_view key, std::string_view cipher, BlockPadding padding) {
    return runCipher(false, key, cipher, padding);
}

}  // namespace plat
