#pragma once
// The backend server sets ("prod", "beta", "global", ...), settings under
// "serverSet.server.<target>": serverName, appId, apiKey (absent for the
// global set) and endpoint (a base URL ending in "/parse/").

#include <optional>
#include <string>

namespace plat {
class Settings;
}

namespace ov {

struct ServerSet {
    std::string serverName;
    std::string appId;
    std::optional<std::string> apiKey;
    std::string endpoint;
};

// Nothing when the settings hold no usable set of that name.
std::optional<ServerSet> readServerSet(const plat::Settings& settings, const std::string& target);

}  // namespace ov
