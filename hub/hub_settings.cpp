/*
 * Checks the hub's settings before a client is set up from them. readVostelSettings throws at the
 * first bad value, while optionsForBaseUrl answers a bad address with an empty optional. The
 * options it returns hold only scheme, host and port, so Vostel::setOptions fills in defaults for
 * the rest.
 */
#include "hub/hub_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace ov::hub {
namespace {

std::string requiredText(const nlohmann::json& hub, const char* name) {
    const auto found = hub.find(name);
    if (found == hub.end() || !found->is_string() || found->get<std::string>().empty()) {
        throw std::invalid_argument(std::string("hub settings: \"") + name + "\" missing");
    }
    return found->get<std::string>();
}

bool allOf(std::string_view text, int (*test)(int)) {
    // The cast is needed because the character tests are undefined for negative char values.
    return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

VostelSettings readVostelSettings(const nlohmann::json& hub) {
    if (!hub.is_object()) throw std::invalid_argument("hub settings: not an object");
    // The order follows the fields of VostelSettings, and braces evaluate left to right, so a
    // missing aesKey is reported before a missing gameId.
    VostelSettings settings{requiredText(hub, "aesKey"), requiredText(hub, "gameId"), requiredText(hub, "appId"),
                            requiredText(hub, "namespace")};
    if (settings.defaultKey.size() != 16 || !allOf(settings.defaultKey, std::isalnum)) {
        throw std::invalid_argument("hub settings: \"aesKey\" must be 16 letters and digits");
    }
    if (settings.defaultGameId.size() != 9 || !allOf(settings.defaultGameId, std::isdigit)) {
        throw std::invalid_argument("hub settings: \"gameId\" must be 9 digits");
    }
    // back() needs a non-empty string, which requiredText has ensured. Vostel adds its own slash
    // when it builds the SOAPAction header.
    if (settings.hubNamespace.back() == '/') throw std::invalid_argument("hub settings: \"namespace\" ends in /");
    return settings;
}

std::optional<VostelOptions> optionsForBaseUrl(std::string_view baseUrl) {
    VostelOptions options;
    if (baseUrl.starts_with("https://")) {
        options.https = true;
        baseUrl.remove_prefix(8);
        options.port = 443;
    } else if (baseUrl.starts_with("http://")) {
        baseUrl.remove_prefix(7);
        options.port = 80;
    } else {
        return std::nullopt;
    }
    if (baseUrl.ends_with('/')) baseUrl.remove_suffix(1);
    // After the scheme, "hub:8443/" loses its slash and splits into host hub and port 8443;
    // without a colon the scheme's port stays.
    const std::size_t colon = baseUrl.rfind(':');
    std::string_view host = baseUrl;
    if (colon != std::string_view::npos) {
        host = baseUrl.substr(0, colon);
        const std::string_view port = baseUrl.substr(colon + 1);
        int value = 0;
        const auto [end, status] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (status != std::errc() || end != port.data() + port.size() || value <= 0 || value > 65535) {
            return std::nullopt;
        }
        options.port = value;
    }
    // The last colon was taken as the port's, so a second one left in the host is refused, and so
    // is a path such as "hub/api".
    if (host.empty() || host.find_first_of("/?#@:\\ ") != std::string_view::npos) return std::nullopt;
    options.host = std::string(host);
    return options;
}

}  // namespace ov::hub
