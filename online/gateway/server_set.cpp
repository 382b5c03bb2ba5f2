/*
 * Builds one server set from the settings keys under its target, so "beta" reads
 * "serverSet.server.beta.appId" and its siblings. An empty appId or endpoint means no set at all.
 */
#include "online/gateway/server_set.h"

#include "platform/settings/settings.h"

namespace ov {

std::optional<ServerSet> readServerSet(const plat::Settings& settings, const std::string& target) {
    const std::string base = "serverSet.server." + target + ".";
    ServerSet set;
    set.serverName = settings.text(base + "serverName");
    set.appId = settings.text(base + "appId");
    set.endpoint = settings.text(base + "endpoint");
    if (set.appId.empty() || set.endpoint.empty()) return std::nullopt;
    // An empty key leaves apiKey unset.
    if (std::string key = settings.text(base + "apiKey"); !key.empty()) set.apiKey = key;
    return set;
}

}  // namespace ov
