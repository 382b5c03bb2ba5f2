#pragma once
// The hub's part of the settings file:
//   "hub": {
//     "aesKey":    16 letters and digits, the key used until setOptions gives another,
//     "gameId":    9 decimal digits,
//     "appId":     the application id,
//     "namespace": the hub's XML namespace URI, without a trailing slash,
//     "baseUrl":   "http://host:port" or "https://host:port" (optional)
//   }

#include "hub/vostel.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

namespace ov::hub {

// Throws std::invalid_argument naming the first missing or malformed value.
VostelSettings readVostelSettings(const nlohmann::json& hub);

// Host, port and scheme of a base address; nothing for other schemes, paths,
// credentials or a bad port. The port defaults to the scheme's.
std::optional<VostelOptions> optionsForBaseUrl(std::string_view baseUrl);

}  // namespace ov::hub
