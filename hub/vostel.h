#pragma once
// vostel: the game-hub web-service client. SOAP 1.1 over HTTP POST, payloads
// plain, base64 or AES-128, 46 operations in 9 service namespaces. One object
// holds the session (auth id, protection level, packet counter); every
// operation reports only through the listener passed first, a refusal before
// sending at once. No screen of the game uses it; ChargeItem does.

#include "hub/hub_codes.h"
#include "hub/hub_operations.h"
#include "hub/hub_reply.h"
#include "hub/vostel_services.h"
#include "platform/app/life_token.h"
#include "platform/net/http.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ov::hub {

// The client's settings (the "hub" object of the settings file, see hub_settings.h).
struct VostelSettings {
    std::string defaultKey;  // 16 bytes
    std::string defaultGameId;  // 9 decimal digits
    std::string defaultAppId;
    std::string hubNamespace;  // the hub's XML namespace URI, no trailing slash
};

// What setOptions applies; absent values take the defaults.
struct VostelOptions {
    std::optional<std::string> gameId;  // default: the settings' game id
    std::optional<std::string> appId;  // default: the settings' application id
    std::optional<long> gameVersion;  // default 1
    std::optional<long> marketId;  // default 1
    std::optional<SecretLevel> secretLevel;  // default SECRET_AES128
    std::optional<std::string> secretKey;  // default (also when empty): the settings' key
    std::string host;  // required
    int port = 0;  // required
    bool https = false;
    std::optional<double> timeout;  // seconds, default 30
};

struct HubEvent {
    std::optional<plat::HttpEvent> http;  // the HTTP client's event; absent on a refusal
    bool isError = false;
    std::optional<HubResult> vostel;  // at the end, and on refusals

    bool ended() const { return !http || http->phase == plat::HttpPhase::Ended; }
};

class Vostel {
public:
    // Throws std::invalid_argument when the settings hold no key or namespace.
    Vostel(plat::HttpClient& http, VostelSettings settings);
    ~Vostel();  // cancels requests still in flight
    Vostel(const Vostel&) = delete;
    Vostel& operator=(const Vostel&) = delete;

    // Resets the packet counter and the log-in, then applies the options.
    // False (and nothing changed) when the host, port or level is unusable.
    bool setOptions(const VostelOptions& options);

    const std::string& getGameID() const { return gameId_; }
    const std::string& getSecretKey() const { return secretKey_; }
    SecretLevel getSecretLevel() const { return secretLevel_; }
    const std::string& getHost() const { return host_; }
    int getPort() const { return port_; }
    const std::optional<std::string>& getAppId() const { return appId_; }
    long getGameVersion() const { return gameVersion_; }
    long getMarketId() const { return marketId_; }
    bool isLoggedIn() const { return authId_.has_value(); }
    long packetCount() const { return pkCount_; }

    // Cancels the last request sent, if its handle is still held; a cancelled
    // request reports nothing more.
    void Cancel();

    // Any operation from its table row; the services' named operations forward here.
    void call(HubOperation operation, HubListener listener, OperationArgs args);

    // The operations, by service namespace.
    AuthService& auth() { return auth_; }
    UserService& user() { return user_; }
    ItemService& item() { return item_; }
    RankService& rank() { return rank_; }
    TeamService& team() { return team_; }
    EventService& event() { return event_; }
    PushService& push() { return push_; }
    ShopService& shop() { return shop_; }
    FileService& file() { return file_; }

private:
    void send(const OperationSpec& descriptor, HubListener listener, const std::string& contents);
    void onHttpEvent(const OperationSpec& descriptor, plat::HttpRequestId id, const HubListener& listener,
                     const plat::HttpEvent& event);
    void applySession(const OperationSpec& descriptor, const HubResult& result);
    std::string serviceUrl(std::string_view serviceNamespace) const;

    plat::HttpClient& http_;
    VostelSettings settings_;

    long pkCount_ = 0;
    std::string secretKey_;
    SecretLevel secretLevel_ = SecretLevel::SECRET_NONE;
    std::optional<std::string> authId_;
    std::string gameId_ = "0";
    std::string host_ = "127.0.0.1";
    int port_ = 8080;
    bool https_ = false;
    long marketId_ = 1;
    std::optional<std::string> appId_;
    long gameVersion_ = 0;
    std::optional<plat::HttpRequestId> requestId_;
    double timeoutSeconds_ = 30;
    std::set<plat::HttpRequestId> inFlight_;
    AuthService auth_{*this};
    UserService user_{*this};
    ItemService item_{*this};
    RankService rank_{*this};
    TeamService team_{*this};
    EventService event_{*this};
    PushService push_{*this};
    ShopService shop_{*this};
    FileService file_{*this};
    plat::LifeToken alive_;
};

}  // namespace ov::hub
