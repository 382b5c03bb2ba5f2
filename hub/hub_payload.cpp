/*
 * Wraps request XML for the envelope and unwraps reply payloads. protectPayload picks the form
 * from the secret level, while unprotectPayload goes by the first five characters of the text, so
 * a reply may come in another form than its request. Both report failure as an empty optional.
 */
#include "hub/hub_payload.h"

#include "hub/hub_codec.h"
#include "platform/crypto/aes128.h"
#include "platform/crypto/base64.h"

namespace ov::hub {
namespace {

// The three prefixes must stay equally long: unprotectPayload cuts five characters once and
// compares that piece with each.
constexpr std::string_view kBase64Prefix = "S064/";
constexpr std::string_view kAesPrefix = "S128/";
constexpr std::string_view kAesGamePrefix = "S128*";
constexpr std::size_t kReplyGameIdChars = 9;

std::optional<std::string> decipherHex(std::string_view hex, std::string_view secretKey) {
    const auto cipher = hexDecode(hex);
    if (!cipher) return std::nullopt;
    return plat::aes128EcbDecrypt(secretKey, *cipher);
}

}  // namespace

std::optional<std::string> protectPayload(std::string_view element, SecretLevel level, const PayloadKey& key) {
    switch (level) {
        // Only the plain form needs escaping, since base64 and hex hold no markup characters.
        case SecretLevel::SECRET_NONE: return xmlEscape(element);
        case SecretLevel::SECRET_BASE64: return std::string(kBase64Prefix) + plat::base64Encode(element);
        case SecretLevel::SECRET_AES128: {
            const auto cipher = plat::aes128EcbEncrypt(key.secretKey, element);
            if (!cipher) return std::nullopt;
            if (key.loggedIn) return std::string(kAesGamePrefix) + std::string(key.gameId) + hexEncode(*cipher);
            return std::string(kAesPrefix) + hexEncode(*cipher);
        }
    }
    return std::nullopt;
}

std::optional<std::string> unprotectPayload(std::string_view payload, std::string_view secretKey) {
    // A payload under five characters gives a shorter piece that matches no prefix, so it is read
    // as plain XML.
    const std::string_view prefix = payload.substr(0, kBase64Prefix.size());
    const std::string_view rest = payload.substr(prefix.size());
    if (prefix == kBase64Prefix) return plat::base64DecodeLenient(rest);
    if (prefix == kAesPrefix) return decipherHex(rest, secretKey);
    if (prefix == kAesGamePrefix) {
        // The game id is skipped unread: it always fills nine characters.
        if (rest.size() < kReplyGameIdChars) return std::nullopt;
        return decipherHex(rest.substr(kReplyGameIdChars), secretKey);
    }
    return xmlUnescape(payload);
}

}  // namespace ov::hub
