#pragma once
// vostel: the game-hub web-service client. SOAP 1.1 over HTTP POST, payloads
// plain, base64 or AES-128, 46 operations in 9 service namespaces. One object
// holds the session (auth id, protection level, packet counter); every
// operation reports only through the listener passed first, a refusal before
// sending at once. No screen of the game uses it; ChargeItem does.

#include "hub/hub_codes.h"
#include "hub/hub_operations.h"
#include "hub/hub_reply.h"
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
using HubListener = std::function<void(const HubEvent&)>;

using HubValues = std::vector<HubValue>;
using HubEntries = std::vector<HubFields>;
using OptValue = std::optional<HubValue>;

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
    bool isLoggedIn() const { return authId_.has_value(); }
    long packetCount() const { return pkCount_; }

    // Cancels the last request sent, if its handle is still held; a cancelled
    // request reports nothing more.
    void Cancel();

    // Any operation from its table row; the named methods below forward here.
    void call(HubOperation operation, HubListener listener, OperationArgs args);

    void Login(HubListener listener, HubValue authType, HubValue loginId, HubValue password);
    void Logout(HubListener listener);
    void DeviceData(HubListener listener, HubValue os, HubValue osVersion, HubValue model, HubValue languageCode);
    void GameInfo(HubListener listener);
    void ServerVersion(HubListener listener);

    void UserDropOut(HubListener listener);
    void UserData(HubListener listener, OptValue nickname, OptValue imageUrl, OptValue duplicate = {});
    void UserInfo(HubListener listener, HubEntries users);
    void UserFriendsData(HubListener listener, HubValue type, HubValues friendIds);
    void UserFriendsInfo(HubListener listener);
    void UserLogData(HubListener listener, HubEntries logs);
    void UserLogInfo(HubListener listener, HubValue type, OptValue name = {}, OptValue lparam = {},
                     OptValue rparam = {}, OptValue expiryTime = {});

    void ItemsEffect(HubListener listener, HubValue category, OptValue value = {});
    void ItemsData(HubListener listener, HubEntries items);
    void ItemsInfo(HubListener listener, HubValue category, HubValues values = {}, OptValue authseq = {});
    void ObjectEffect(HubListener listener, HubValue category, OptValue value = {});
    void ObjectData(HubListener listener, HubEntries objects);
    void ObjectInfo(HubListener listener, HubValue category, HubValues values = {}, OptValue authseq = {});
    void TextInfo(HubListener listener, HubValue category, OptValue value = {});

    void RanksData(HubListener listener, HubEntries ranks);
    void RanksInfo(HubListener listener, HubValue category, HubValue type, OptValue pos = {}, OptValue count = {});
    void RankExtra(HubListener listener, HubValue category, HubValue option);

    void TeamEventInfos(HubListener listener);
    void TeamData(HubListener listener, HubValue teamIndex, HubValue teamName);
    void TeamInfos(HubListener listener, HubValue category);
    void TeamResults(HubListener listener, HubEntries results);
    void TeamRankInfos(HubListener listener, HubValue category, HubValue teamEventIndex, OptValue pos = {},
                       OptValue count = {});
    void TeamMemberInfos(HubListener listener, HubValue category, HubValue teamEventIndex, HubValue teamDataIndex);

    void BannerInfos(HubListener listener);
    void BannerResult(HubListener listener, HubValue bannerIndex, OptValue category = {});
    void EventInfos(HubListener listener, HubValue category);
    void EventResult(HubListener listener, HubValue category, HubValue eventIndex);
    void MessageData(HubListener listener, HubValue toAuthSeq, HubValue attr, HubValue message, OptValue itemType = {},
                     OptValue itemId = {}, OptValue itemCount = {}, OptValue itemAttr = {});
    void MessageInfos(HubListener listener, HubValue category, HubValue expiryDays, OptValue pos = {},
                      OptValue count = {});
    void MessagePush(HubListener listener, HubValue message, HubValues authSeqs);
    void MessageResults(HubListener listener, HubEntries results);
    void CSData(HubListener listener, HubValue category, HubValue content, HubValue phone, HubValue email);

    void PushData(HubListener listener, HubValue pushKey);
    void PushInfo(HubListener listener);

    void PointShopInfo(HubListener listener, HubValue category, OptValue value = {});
    void PointShopResult(HubListener listener, HubValue productId);
    void RandomBoxInfo(HubListener listener, HubValue category, OptValue value = {});
    void RandomBoxResult(HubListener listener, HubValue category, HubValue name, HubValue count);
    void ShopInfos(HubListener listener, HubValue category, OptValue value = {});
    void ShopResult(HubListener listener, HubValue billCode, HubValue result, OptValue purchase = {},
                    OptValue signature = {}, OptValue toAuthSeq = {}, OptValue toMessage = {});

    void FileInfo(HubListener listener, HubValue category, OptValue value = {});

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
    plat::LifeToken alive_;
};

}  // namespace ov::hub
