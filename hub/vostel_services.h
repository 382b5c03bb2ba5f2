/*
 * Gives callers typed entry points for the hub's requests, grouped into small classes over a base
 * that keeps a reference to one client. The methods return nothing; the outcome is left to the
 * listener, which is the first argument throughout. The parameter types show how an argument
 * travels: a HubValue is always included, an OptValue only when set, and HubValues or HubEntries
 * fill the request's list of entries. The classes hold no state beyond the client reference, so
 * whatever must carry over from one call to the next lives in the client.
 */
#pragma once
// The hub's operations, one part per service namespace of the table. Each
// maps its arguments onto the attribute and entry field names of its row and
// hands them to the client's call; the client holds the session.

#include "hub/hub_operations.h"
#include "hub/hub_reply.h"

#include <functional>
#include <optional>
#include <vector>

namespace ov::hub {

// The names alone are enough here, since Vostel is used only by reference and HubEvent only inside
// a function signature. Code that calls into the client or reads an event needs their full
// definitions.
class Vostel;
struct HubEvent;
using HubListener = std::function<void(const HubEvent&)>;
using HubValues = std::vector<HubValue>;
using HubEntries = std::vector<HubFields>;
using OptValue = std::optional<HubValue>;

// What every part holds: the client it calls through.
class VostelService {
protected:
    // Protected, so the base can be built only as part of a service.
    explicit VostelService(Vostel& client) : client_(client) {}
    // Not owned: the client must outlive the service. A copied service talks to the same client,
    // and the reference can't be pointed at another one later.
    Vostel& client_;
};

// The "Auth" namespace.
class AuthService : public VostelService {
public:
    explicit AuthService(Vostel& client) : VostelService(client) {}

    // The market, game and version are not parameters because they come from the client, so they
    // need to be right there before this is called.
    void Login(HubListener listener, HubValue authType, HubValue loginId, HubValue password);
    void Logout(HubListener listener);
    void DeviceData(HubListener listener, HubValue os, HubValue osVersion, HubValue model, HubValue languageCode);
    void GameInfo(HubListener listener);
    void ServerVersion(HubListener listener);
};

// The "User" namespace.
class UserService : public VostelService {
public:
    explicit UserService(Vostel& client) : VostelService(client) {}

    void UserDropOut(HubListener listener);
    // The first two have no defaults, so a caller must write both and pass {} for the one to leave
    // out. Only duplicate can simply be omitted.
    void UserData(HubListener listener, OptValue nickname, OptValue imageUrl, OptValue duplicate = {});
    void UserInfo(HubListener listener, HubEntries users);
    // Takes bare ids and wraps them itself, unlike UserInfo, whose entries must arrive with their
    // field names filled in.
    void UserFriendsData(HubListener listener, HubValue type, HubValues friendIds);
    void UserFriendsInfo(HubListener listener);
    void UserLogData(HubListener listener, HubEntries logs);
    // To set a later option alone, pass {} for those before it: type, {}, lparam sends no name.
    void UserLogInfo(HubListener listener, HubValue type, OptValue name = {}, OptValue lparam = {},
                     OptValue rparam = {}, OptValue expiryTime = {});
};

// The "Item" namespace.
class ItemService : public VostelService {
public:
    explicit ItemService(Vostel& client) : VostelService(client) {}

    void ItemsEffect(HubListener listener, HubValue category, OptValue value = {});
    void ItemsData(HubListener listener, HubEntries items);
    // With the default empty list the request has no entries and asks by category alone.
    void ItemsInfo(HubListener listener, HubValue category, HubValues values = {}, OptValue authseq = {});
    void ObjectEffect(HubListener listener, HubValue category, OptValue value = {});
    void ObjectData(HubListener listener, HubEntries objects);
    void ObjectInfo(HubListener listener, HubValue category, HubValues values = {}, OptValue authseq = {});
    void TextInfo(HubListener listener, HubValue category, OptValue value = {});
};

// The "Rank" namespace.
class RankService : public VostelService {
public:
    explicit RankService(Vostel& client) : VostelService(client) {}

    void RanksData(HubListener listener, HubEntries ranks);
    // To give a count without a position, pass {} for pos.
    void RanksInfo(HubListener listener, HubValue category, HubValue type, OptValue pos = {}, OptValue count = {});
    void RankExtra(HubListener listener, HubValue category, HubValue option);
};

// The "Team" namespace.
class TeamService : public VostelService {
public:
    explicit TeamService(Vostel& client) : VostelService(client) {}

    void TeamEventInfos(HubListener listener);
    void TeamData(HubListener listener, HubValue teamIndex, HubValue teamName);
    void TeamInfos(HubListener listener, HubValue category);
    void TeamResults(HubListener listener, HubEntries results);
    void TeamRankInfos(HubListener listener, HubValue category, HubValue teamEventIndex, OptValue pos = {},
                       OptValue count = {});
    // Three neighbouring parameters share one type, so their order is the caller's responsibility.
    void TeamMemberInfos(HubListener listener, HubValue category, HubValue teamEventIndex, HubValue teamDataIndex);
};

// The "Event" namespace.
class EventService : public VostelService {
public:
    explicit EventService(Vostel& client) : VostelService(client) {}

    void BannerInfos(HubListener listener);
    // The index leads and the category is optional; in EventResult the category leads and both are
    // required.
    void BannerResult(HubListener listener, HubValue bannerIndex, OptValue category = {});
    void EventInfos(HubListener listener, HubValue category);
    void EventResult(HubListener listener, HubValue category, HubValue eventIndex);
    // For a message without an item, stop after the text; the four item values then stay out of
    // the request.
    void MessageData(HubListener listener, HubValue toAuthSeq, HubValue attr, HubValue message, OptValue itemType = {},
                     OptValue itemId = {}, OptValue itemCount = {}, OptValue itemAttr = {});
    void MessageInfos(HubListener listener, HubValue category, HubValue expiryDays, OptValue pos = {},
                      OptValue count = {});
    // The recipients are a list of bare values, while MessageData takes a single recipient.
    void MessagePush(HubListener listener, HubValue message, HubValues authSeqs);
    void MessageResults(HubListener listener, HubEntries results);
    void CSData(HubListener listener, HubValue category, HubValue content, HubValue phone, HubValue email);
};

// The "Push" namespace.
class PushService : public VostelService {
public:
    explicit PushService(Vostel& client) : VostelService(client) {}

    void PushData(HubListener listener, HubValue pushKey);
    void PushInfo(HubListener listener);
};

// The "Shop" namespace.
class ShopService : public VostelService {
public:
    explicit ShopService(Vostel& client) : VostelService(client) {}

    void PointShopInfo(HubListener listener, HubValue category, OptValue value = {});
    void PointShopResult(HubListener listener, HubValue productId);
    void RandomBoxInfo(HubListener listener, HubValue category, OptValue value = {});
    void RandomBoxResult(HubListener listener, HubValue category, HubValue name, HubValue count);
    void ShopInfos(HubListener listener, HubValue category, OptValue value = {});
    // The options are in a fixed order, so naming a recipient without a purchase or signature
    // takes {} for both of those.
    void ShopResult(HubListener listener, HubValue billCode, HubValue result, OptValue purchase = {},
                    OptValue signature = {}, OptValue toAuthSeq = {}, OptValue toMessage = {});
};

// The "File" namespace.
class FileService : public VostelService {
public:
    explicit FileService(Vostel& client) : VostelService(client) {}

    void FileInfo(HubListener listener, HubValue category, OptValue value = {});
};

}  // namespace ov::hub
