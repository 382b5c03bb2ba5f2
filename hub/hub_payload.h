#pragma once
// The protection of request payloads and its undoing on replies.
//   plain:   the XML, escaped for its place inside the envelope
//   base64:  "S064/" + base64
//   AES-128: "S128/" + hex of the ECB cipher text, or "S128*" + game id + hex
//            once logged in (the hub then knows the game from the prefix)

#include "hub/hub_codes.h"

#include <optional>
#include <string>
#include <string_view>

namespace ov::hub {

struct PayloadKey {
    std::string_view secretKey;  // 16 bytes
    std::string_view gameId;
    bool loggedIn = false;
};

// Nothing only when the key cannot be used by the cipher.
std::optional<std::string> protectPayload(std::string_view element, SecretLevel level, const PayloadKey& key);

// The reply XML, or nothing when a protected payload does not decode.
std::optional<std::string> unprotectPayload(std::string_view payload, std::string_view secretKey);

}  // namespace ov::hub
