/*
 * Checks loaded settings against a table of key paths and the type each must have. For each path
 * the groups above it are checked from the outside in, then the value itself, and the first
 * mismatch throws. Absent keys pass, and keys that the table does not name are not looked at.
 */
#include "app/cli/setting_types.h"

#include <array>
#include <utility>

namespace ov {

namespace {

// A new kind needs a case in both isKind and nameOf: without the first, every value of that kind
// would be refused.
enum class Kind { text, number, flag, record };

// Dots separate the groups of a path. The compiler counts the entries, so a new line needs no size
// change, but each entry must have the same pair type. The order decides which of several wrong
// settings is reported. For a record only being an object is checked, not what it holds.
constexpr std::array kSettings{
    std::pair{"simulator", Kind::flag},
    std::pair{"fonts", Kind::record},
    std::pair{"hub.baseUrl", Kind::text},
    std::pair{"serverSet.server", Kind::record},
    std::pair{"services.development.purchases", Kind::flag},
    std::pair{"services.development.social", Kind::flag},
    std::pair{"services.desktop.adCloseMs", Kind::number},
    std::pair{"backend.timeoutSeconds", Kind::number},
    std::pair{"backend.tableTimeoutSeconds", Kind::number},
    std::pair{"village.recommendUrl", Kind::text},
    std::pair{"village.recommendUrl_eng", Kind::text},
    std::pair{"equipShop.oddsUrl", Kind::text},
    std::pair{"equipShop.oddsUrl_eng", Kind::text},
    std::pair{"makerPageUrl", Kind::text},
    std::pair{"resourceServerUrl", Kind::text},
    std::pair{"resourceDirectory", Kind::text},
    std::pair{"documentsDirectory", Kind::text},
    std::pair{"platformName", Kind::text},
    std::pair{"optionsPages.help", Kind::text},
    std::pair{"optionsPages.serviceCenter", Kind::text},
    std::pair{"optionsPages.policy", Kind::text},
    std::pair{"store.productIdSuffix", Kind::text},
    std::pair{"store.iosAppId", Kind::text},
    std::pair{"store.androidPackage", Kind::text},
    std::pair{"push.applicationCode", Kind::text},
    std::pair{"analytics.appID", Kind::text},
    std::pair{"analytics.testTrackingID", Kind::text},
    std::pair{"analytics.productionTrackingID", Kind::text},
    std::pair{"ads.appKey", Kind::text},
    std::pair{"twitter.consumerKey", Kind::text},
    std::pair{"twitter.consumerSecret", Kind::text},
    std::pair{"remoteLog.endpoint", Kind::text},
    std::pair{"remoteLog.token", Kind::text},
    std::pair{"devServer.url", Kind::text},
    std::pair{"devServer.nickName", Kind::text},
    std::pair{"devServer.userKey", Kind::text},
    std::pair{"gameNetwork.nickName", Kind::text},
    std::pair{"development.startChoice", Kind::record},
    std::pair{"development.stopAfterRecord", Kind::record},
    std::pair{"development.tapEveryMs", Kind::number},
    std::pair{"development.titleStartMs", Kind::number},
    std::pair{"devBattle.autoAttack", Kind::flag},
};

bool isKind(const plat::Json& value, Kind kind) {
    switch (kind) {
        case Kind::text: return value.is_string();
        case Kind::number: return value.is_number();
        case Kind::flag: return value.is_boolean();
        case Kind::record: return value.is_object();
    }
    return false;
}

const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::text: return "a text";
        case Kind::number: return "a number";
        case Kind::flag: return "true or false";
        case Kind::record: return "an object";
    }
    return "";
}

}  // namespace

void checkSettingTypes(const plat::Settings& settings, const std::string& source) {
    auto require = [&](const std::string& path, Kind kind) {
        const plat::Json* value = settings.find(path);
        // A null pointer means there is no value to check, and that is allowed: this tests types,
        // not presence.
        if (value && !isKind(*value, kind)) {
            throw plat::SettingsError("settings file " + source + ": \"" + path + "\" must be " + nameOf(kind));
        }
    };
    for (const auto& [path, kind] : kSettings) {
        // Every group on the way holds keys: {"backend": 5} hides its timeouts.
        const std::string full = path;
        // In services.development.purchases the dots are at 8 and 20, so services is checked
        // first, then services.development, and the flag itself after the loop. Going from the
        // outside in makes the message name the outermost wrong group: for {"backend": 5} that is
        // backend, which must be an object.
        for (std::size_t dot = full.find('.'); dot != std::string::npos; dot = full.find('.', dot + 1)) {
            require(full.substr(0, dot), Kind::record);
        }
        require(full, kind);
    }
}

}  // namespace ov
