#include "hub/hub_settings.h"
#include "platform/settings/settings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace ov::hub {
namespace {

nlohmann::json sample() {
    return {{"aesKey", "Ostravine4Hub128"},
            {"gameId", "100000042"},
            {"appId", "com.ostravine.game"},
            {"namespace", "http://hub.ostravine.example/services"}};
}

TEST(HubSettings, ReadsTheFourValues) {
    const VostelSettings settings = readVostelSettings(sample());
    EXPECT_EQ(settings.defaultKey, "Ostravine4Hub128");
    EXPECT_EQ(settings.defaultGameId, "100000042");
    EXPECT_EQ(settings.defaultAppId, "com.ostravine.game");
    EXPECT_EQ(settings.hubNamespace, "http://hub.ostravine.example/services");
}

TEST(HubSettings, RefusesMissingOrMalformedValues) {
    const std::pair<const char*, nlohmann::json> broken[] = {
        {"aesKey", nullptr},     {"aesKey", "short"}, {"aesKey", "has-a-dash-1234!"}, {"gameId", "12345678"},
        {"gameId", "12345678x"}, {"appId", ""},       {"namespace", "http://x/"},     {"namespace", 5},
    };
    for (const auto& [name, value] : broken) {
        nlohmann::json settings = sample();
        if (value.is_null()) {
            settings.erase(name);
        } else {
            settings[name] = value;
        }
        EXPECT_THROW(readVostelSettings(settings), std::invalid_argument) << name << " " << value.dump();
    }
    EXPECT_THROW(readVostelSettings(nlohmann::json::array()), std::invalid_argument);
}

TEST(HubBaseUrl, TakesHttpAndHttpsWithOrWithoutAPort) {
    const auto secure = optionsForBaseUrl("https://hub.example:8443");
    ASSERT_TRUE(secure);
    EXPECT_TRUE(secure->https);
    EXPECT_EQ(secure->host, "hub.example");
    EXPECT_EQ(secure->port, 8443);
    const auto plain = optionsForBaseUrl("http://127.0.0.1/");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->https);
    EXPECT_EQ(plain->port, 80);
    EXPECT_EQ(optionsForBaseUrl("https://hub.example")->port, 443);
}

TEST(HubBaseUrl, RefusesOtherSchemesPathsAndCredentials) {
    for (const char* url : {"ftp://hub", "hub.example:80", "https://user@hub", "https://hub/x", "https://:80",
                            "http://hub:0", "http://hub:99999", "http://hub:8o"}) {
        EXPECT_FALSE(optionsForBaseUrl(url)) << url;
    }
}

TEST(HubSettings, TheShippedSettingsFileHoldsAUsableHubBlock) {
    const auto settings = plat::Settings::load("assets/settings.json");
    const auto* hub = settings.find("hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_NO_THROW(readVostelSettings(*hub));
    EXPECT_TRUE(optionsForBaseUrl(settings.text("hub.baseUrl")));
}

}  // namespace
}  // namespace ov::hub
