// The services' named operations: each maps its arguments onto the attribute
// and entry field names of its table row and hands them to Vostel::call.
#include "hub/vostel.h"

namespace ov::hub {
namespace {

// Fields from name/value pairs, leaving out the values not given.
HubFields fields(std::initializer_list<std::pair<const char*, OptValue>> pairs) {
    // Each pair is judged on its own, so a category without a value yields just the category. A
    // plain HubValue becomes a set OptValue on its way in, so required arguments always pass the
    // test, even when their content is blank.
    HubFields out;
    for (const auto& [name, value] : pairs) {
        // An unset value drops its name too, which keeps "not given" distinct from "given but
        // blank". The value is copied, since the elements of an initializer list are const and
        // can't be moved from.
        if (value) out.emplace(name, *value);
    }
    return out;
}

// A list of plain values becomes entries with the value under one field.
HubEntries entriesOf(const char* field, const HubValues& values) {
    // One entry per value, in the order given and with repeats kept: field "id" with 7, 7 and 9
    // gives three entries, two of them alike. An empty list gives no entries.
    HubEntries entries;
    for (const auto& value : values) entries.push_back({{field, value}});
    return entries;
}

}  // namespace

// The caller supplies only the credentials and their type. Market, game and version are read from
// the client at the moment of the call, so a change there shows up in the next login.
void AuthService::Login(HubListener listener, HubValue authType, HubValue loginId, HubValue password) {
    HubFields values = fields({{"marketid", client_.getMarketId()},
                               {"gameid", client_.getGameID()},
                               {"authtype", authType},
                               {"gamever", client_.getGameVersion()},
                               {"loginid", loginId},
                               {"loginps", password}});
    // The client may have no app id; the name then stays out of the request instead of going out
    // blank.
    if (const auto& appId = client_.getAppId()) values.emplace("appid", *appId);
    // The fields aren't read after this, so they can be moved. The empty second brace is the entry
    // list, which a login doesn't use.
    client_.call(HubOperation::Login, std::move(listener), {std::move(values), {}});
}

// The empty last argument stands for no attributes and no entries, so the operation itself is all
// that is passed on.
void AuthService::Logout(HubListener listener) { client_.call(HubOperation::Logout, std::move(listener), {}); }

void AuthService::DeviceData(HubListener listener, HubValue os, HubValue osVersion, HubValue model,
                             HubValue languageCode) {
    client_.call(HubOperation::DeviceData, std::move(listener),
                 {fields({{"os", os}, {"osver", osVersion}, {"model", model}, {"lancode", languageCode}}), {}});
}

// Takes the game's identity from the client as Login does, optional app id included, but passes
// neither the version nor credentials.
void AuthService::GameInfo(HubListener listener) {
    HubFields values = fields({{"marketid", client_.getMarketId()}, {"gameid", client_.getGameID()}});
    if (const auto& appId = client_.getAppId()) values.emplace("appid", *appId);
    client_.call(HubOperation::GameInfo, std::move(listener), {std::move(values), {}});
}

void AuthService::ServerVersion(HubListener listener) {
    client_.call(HubOperation::ServerVersion, std::move(listener), {});
}

// No argument names a user, so the caller can't choose one through this method.
void UserService::UserDropOut(HubListener listener) {
    client_.call(HubOperation::UserDropOut, std::move(listener), {});
}

// The three values are independent: with just a nickname set, the request carries nickname and
// neither imageurl nor duplicate. A value that is set but blank is still passed on.
void UserService::UserData(HubListener listener, OptValue nickname, OptValue imageUrl, OptValue duplicate) {
    client_.call(HubOperation::UserData, std::move(listener),
                 {fields({{"nickname", nickname}, {"imageurl", imageUrl}, {"duplicate", duplicate}}), {}});
}

// The entries go through untouched, so the caller must already have used the field names this
// operation expects; entriesOf, which would supply a name, isn't involved.
void UserService::UserInfo(HubListener listener, HubEntries users) {
    client_.call(HubOperation::UserInfo, std::move(listener), {{}, std::move(users)});
}

void UserService::UserFriendsData(HubListener listener, HubValue type, HubValues friendIds) {
    // The name is handed on in capitals, while UserLogInfo hands on a lowercase type; making them
    // alike would change what call receives. Two friend ids become two entries, each holding one
    // id.
    client_.call(HubOperation::UserFriendsData, std::move(listener),
                 {fields({{"TYPE", type}}), entriesOf("id", friendIds)});
}

void UserService::UserFriendsInfo(HubListener listener) {
    client_.call(HubOperation::UserFriendsInfo, std::move(listener), {});
}

// The whole batch goes out as one call with one listener, however many logs it holds.
void UserService::UserLogData(HubListener listener, HubEntries logs) {
    client_.call(HubOperation::UserLogData, std::move(listener), {{}, std::move(logs)});
}

void UserService::UserLogInfo(HubListener listener, HubValue type, OptValue name, OptValue lparam, OptValue rparam,
                              OptValue expiryTime) {
    // Values travel by name and not by position, so gaps are fine: a type and an lparam with no
    // name between them give exactly those two attributes.
    client_.call(
        HubOperation::UserLogInfo, std::move(listener),
        {fields({{"type", type}, {"name", name}, {"lparam", lparam}, {"rparam", rparam}, {"expirytime", expiryTime}}),
         {}});
}

void ItemService::ItemsEffect(HubListener listener, HubValue category, OptValue value) {
    client_.call(HubOperation::ItemsEffect, std::move(listener),
                 {fields({{"category", category}, {"value", value}}), {}});
}

void ItemService::ItemsData(HubListener listener, HubEntries items) {
    client_.call(HubOperation::ItemsData, std::move(listener), {{}, std::move(items)});
}

// The category and authseq describe the request as a whole, while the values become separate
// entries. Category 1 with values 10 and 20 and no authseq gives the attribute category=1 and the
// entries value=10 and value=20. With no values, the category goes out alone.
void ItemService::ItemsInfo(HubListener listener, HubValue category, HubValues values, OptValue authseq) {
    client_.call(HubOperation::ItemsInfo, std::move(listener),
                 {fields({{"category", category}, {"authseq", authseq}}), entriesOf("value", values)});
}

// The Object methods build the same requests as their Items counterparts, and the operation
// constant alone tells them apart. A mixed-up constant would still compile.
void ItemService::ObjectEffect(HubListener listener, HubValue category, OptValue value) {
    client_.call(HubOperation::ObjectEffect, std::move(listener),
                 {fields({{"category", category}, {"value", value}}), {}});
}

void ItemService::ObjectData(HubListener listener, HubEntries objects) {
    client_.call(HubOperation::ObjectData, std::move(listener), {{}, std::move(objects)});
}

void ItemService::ObjectInfo(HubListener listener, HubValue category, HubValues values, OptValue authseq) {
    client_.call(HubOperation::ObjectInfo, std::move(listener),
                 {fields({{"category", category}, {"authseq", authseq}}), entriesOf("value", values)});
}

// The value is a single attribute here, not a list of entries as in ItemsInfo, so one call can ask
// for at most one.
void ItemService::TextInfo(HubListener listener, HubValue category, OptValue value) {
    client_.call(HubOperation::TextInfo, std::move(listener), {fields({{"category", category}, {"value", value}}), {}});
}

void RankService::RanksData(HubListener listener, HubEntries ranks) {
    client_.call(HubOperation::RanksData, std::move(listener), {{}, std::move(ranks)});
}

// The pos and count are left out separately, so a caller may give either without the other.
void RankService::RanksInfo(HubListener listener, HubValue category, HubValue type, OptValue pos, OptValue count) {
    client_.call(HubOperation::RanksInfo, std::move(listener),
                 {fields({{"category", category}, {"type", type}, {"pos", pos}, {"count", count}}), {}});
}

void RankService::RankExtra(HubListener listener, HubValue category, HubValue option) {
    client_.call(HubOperation::RankExtra, std::move(listener),
                 {fields({{"category", category}, {"option", option}}), {}});
}

void TeamService::TeamEventInfos(HubListener listener) {
    client_.call(HubOperation::TeamEventInfos, std::move(listener), {});
}

// Both values are required. The index goes out as teamidx, a different name from the teamdataidx
// that TeamMemberInfos uses.
void TeamService::TeamData(HubListener listener, HubValue teamIndex, HubValue teamName) {
    client_.call(HubOperation::TeamData, std::move(listener),
                 {fields({{"teamidx", teamIndex}, {"teamname", teamName}}), {}});
}

void TeamService::TeamInfos(HubListener listener, HubValue category) {
    client_.call(HubOperation::TeamInfos, std::move(listener), {fields({{"category", category}}), {}});
}

void TeamService::TeamResults(HubListener listener, HubEntries results) {
    client_.call(HubOperation::TeamResults, std::move(listener), {{}, std::move(results)});
}

// The category and event index are always passed on; pos and count follow the same optional rule
// as in RanksInfo.
void TeamService::TeamRankInfos(HubListener listener, HubValue category, HubValue teamEventIndex, OptValue pos,
                                OptValue count) {
    client_.call(
        HubOperation::TeamRankInfos, std::move(listener),
        {fields({{"category", category}, {"teameventidx", teamEventIndex}, {"pos", pos}, {"count", count}}), {}});
}

// The two indexes have the same type, so the compiler can't catch a swap: the event's index comes
// first, the team data's second.
void TeamService::TeamMemberInfos(HubListener listener, HubValue category, HubValue teamEventIndex,
                                  HubValue teamDataIndex) {
    client_.call(
        HubOperation::TeamMemberInfos, std::move(listener),
        {fields({{"category", category}, {"teameventidx", teamEventIndex}, {"teamdataidx", teamDataIndex}}), {}});
}

void EventService::BannerInfos(HubListener listener) {
    client_.call(HubOperation::BannerInfos, std::move(listener), {});
}

// The index comes before the category here, while EventResult takes the category first. Arguments
// carried over from one to the other would end up under the wrong names.
void EventService::BannerResult(HubListener listener, HubValue bannerIndex, OptValue category) {
    client_.call(HubOperation::BannerResult, std::move(listener),
                 {fields({{"banneridx", bannerIndex}, {"category", category}}), {}});
}

void EventService::EventInfos(HubListener listener, HubValue category) {
    client_.call(HubOperation::EventInfos, std::move(listener), {fields({{"category", category}}), {}});
}

void EventService::EventResult(HubListener listener, HubValue category, HubValue eventIndex) {
    client_.call(HubOperation::EventResult, std::move(listener),
                 {fields({{"category", category}, {"eventidx", eventIndex}}), {}});
}

void EventService::MessageData(HubListener listener, HubValue toAuthSeq, HubValue attr, HubValue message,
                               OptValue itemType, OptValue itemId, OptValue itemCount, OptValue itemAttr) {
    // The recipient, attr and message are always present. The four item values drop out one by
    // one, so a message without an item carries just the first three names.
    client_.call(HubOperation::MessageData, std::move(listener),
                 {fields({{"toauthseq", toAuthSeq},
                          {"attr", attr},
                          {"message", message},
                          {"itemtype", itemType},
                          {"itemid", itemId},
                          {"itemcnt", itemCount},
                          {"itemattr", itemAttr}}),
                  {}});
}

// The expiryDays value is required, so a caller must state it even when leaving out pos and count.
void EventService::MessageInfos(HubListener listener, HubValue category, HubValue expiryDays, OptValue pos,
                                OptValue count) {
    client_.call(HubOperation::MessageInfos, std::move(listener),
                 {fields({{"category", category}, {"expirydays", expiryDays}, {"pos", pos}, {"count", count}}), {}});
}

// The text is stated once as an attribute and each recipient becomes an entry, so one message for
// three recipients is one call with three entries.
void EventService::MessagePush(HubListener listener, HubValue message, HubValues authSeqs) {
    client_.call(HubOperation::MessagePush, std::move(listener),
                 {fields({{"message", message}}), entriesOf("authseq", authSeqs)});
}

void EventService::MessageResults(HubListener listener, HubEntries results) {
    client_.call(HubOperation::MessageResults, std::move(listener), {{}, std::move(results)});
}

// All four values are required, so phone and email are passed on even when blank.
void EventService::CSData(HubListener listener, HubValue category, HubValue content, HubValue phone, HubValue email) {
    client_.call(HubOperation::CSData, std::move(listener),
                 {fields({{"category", category}, {"content", content}, {"phone", phone}, {"email", email}}), {}});
}

void PushService::PushData(HubListener listener, HubValue pushKey) {
    client_.call(HubOperation::PushData, std::move(listener), {fields({{"pushkey", pushKey}}), {}});
}

void PushService::PushInfo(HubListener listener) { client_.call(HubOperation::PushInfo, std::move(listener), {}); }

// PointShopInfo, RandomBoxInfo and ShopInfos build identical fields and differ only in the
// operation, so the right shop depends on that constant.
void ShopService::PointShopInfo(HubListener listener, HubValue category, OptValue value) {
    client_.call(HubOperation::PointShopInfo, std::move(listener),
                 {fields({{"category", category}, {"value", value}}), {}});
}

void ShopService::PointShopResult(HubListener listener, HubValue productId) {
    // This name is in capitals, unlike the others in this service, and is handed on exactly as
    // spelt.
    client_.call(HubOperation::PointShopResult, std::move(listener), {fields({{"PRODUCT_ID", productId}}), {}});
}

void ShopService::RandomBoxInfo(HubListener listener, HubValue category, OptValue value) {
    client_.call(HubOperation::RandomBoxInfo, std::move(listener),
                 {fields({{"category", category}, {"value", value}}), {}});
}

// The count is required here, with no fallback of one for a caller who leaves it out.
void ShopService::RandomBoxResult(HubListener listener, HubValue category, HubValue name, HubValue count) {
    client_.call(HubOperation::RandomBoxResult, std::move(listener),
                 {fields({{"category", category}, {"name", name}, {"count", count}}), {}});
}

void ShopService::ShopInfos(HubListener listener, HubValue category, OptValue value) {
    client_.call(HubOperation::ShopInfos, std::move(listener),
                 {fields({{"category", category}, {"value", value}}), {}});
}

// Only the bill code and result must be given. The purchase and signature are separate options, as
// are the recipient and message, so a plain result carries two attributes.
void ShopService::ShopResult(HubListener listener, HubValue billCode, HubValue result, OptValue purchase,
                             OptValue signature, OptValue toAuthSeq, OptValue toMessage) {
    client_.call(HubOperation::ShopResult, std::move(listener),
                 {fields({{"billcode", billCode},
                          {"result", result},
                          {"purchase", purchase},
                          {"signature", signature},
                          {"toauthseq", toAuthSeq},
                          {"tomessage", toMessage}}),
                  {}});
}

// Without a value the request holds only the category.
void FileService::FileInfo(HubListener listener, HubValue category, OptValue value) {
    client_.call(HubOperation::FileInfo, std::move(listener), {fields({{"category", category}, {"value", value}}), {}});
}

}  // namespace ov::hub
