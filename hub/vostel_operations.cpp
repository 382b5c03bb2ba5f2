// The named operations: each maps its arguments onto the attribute and entry
// field names of its table row and hands them to Vostel::call.
#include "hub/vostel.h"

namespace ov::hub {
namespace {

// Fields from name/value pairs, leaving out the values not given.
HubFields fields(std::initializer_list<std::pair<const char*, OptValue>> pairs) {
    HubFields out;
    for (const auto& [name, value] : pairs) {
        if (value) out.emplace(name, *value);
    }
    return out;
}

// A list of plain values becomes entries with the value under one field.
HubEntries entriesOf(const char* field, const HubValues& values) {
    HubEntries entries;
    for (const auto& value : values) entries.push_back({{field, value}});
    return entries;
}

}  // namespace

void Vostel::Login(HubListener listener, HubValue authType, HubValue loginId, HubValue password) {
    HubFields values = fields({{"marketid", marketId_},
                               {"gameid", gameId_},
                               {"authtype", authType},
                               {"gamever", gameVersion_},
                               {"loginid", loginId},
                               {"loginps", password}});
    if (appId_) values.emplace("appid", *appId_);
    call(HubOperation::Login, std::move(listener), {std::move(values), {}});
}

void Vostel::Logout(HubListener listener) { call(HubOperation::Logout, std::move(listener), {}); }

void Vostel::DeviceData(HubListener listener, HubValue os, HubValue osVersion, HubValue model, HubValue languageCode) {
    call(HubOperation::DeviceData, std::move(listener),
         {fields({{"os", os}, {"osver", osVersion}, {"model", model}, {"lancode", languageCode}}), {}});
}

void Vostel::GameInfo(HubListener listener) {
    HubFields values = fields({{"marketid", marketId_}, {"gameid", gameId_}});
    if (appId_) values.emplace("appid", *appId_);
    call(HubOperation::GameInfo, std::move(listener), {std::move(values), {}});
}

void Vostel::ServerVersion(HubListener listener) { call(HubOperation::ServerVersion, std::move(listener), {}); }

void Vostel::UserDropOut(HubListener listener) { call(HubOperation::UserDropOut, std::move(listener), {}); }

void Vostel::UserData(HubListener listener, OptValue nickname, OptValue imageUrl, OptValue duplicate) {
    call(HubOperation::UserData, std::move(listener),
         {fields({{"nickname", nickname}, {"imageurl", imageUrl}, {"duplicate", duplicate}}), {}});
}

void Vostel::UserInfo(HubListener listener, HubEntries users) {
    call(HubOperation::UserInfo, std::move(listener), {{}, std::move(users)});
}

void Vostel::UserFriendsData(HubListener listener, HubValue type, HubValues friendIds) {
    call(HubOperation::UserFriendsData, std::move(listener), {fields({{"TYPE", type}}), entriesOf("id", friendIds)});
}

void Vostel::UserFriendsInfo(HubListener listener) { call(HubOperation::UserFriendsInfo, std::move(listener), {}); }

void Vostel::UserLogData(HubListener listener, HubEntries logs) {
    call(HubOperation::UserLogData, std::move(listener), {{}, std::move(logs)});
}

void Vostel::UserLogInfo(HubListener listener, HubValue type, OptValue name, OptValue lparam, OptValue rparam,
                         OptValue expiryTime) {
    call(HubOperation::UserLogInfo, std::move(listener),
         {fields({{"type", type}, {"name", name}, {"lparam", lparam}, {"rparam", rparam}, {"expirytime", expiryTime}}),
          {}});
}

void Vostel::ItemsEffect(HubListener listener, HubValue category, OptValue value) {
    call(HubOperation::ItemsEffect, std::move(listener), {fields({{"category", category}, {"value", value}}), {}});
}

void Vostel::ItemsData(HubListener listener, HubEntries items) {
    call(HubOperation::ItemsData, std::move(listener), {{}, std::move(items)});
}

void Vostel::ItemsInfo(HubListener listener, HubValue category, HubValues values, OptValue authseq) {
    call(HubOperation::ItemsInfo, std::move(listener),
         {fields({{"category", category}, {"authseq", authseq}}), entriesOf("value", values)});
}

void Vostel::ObjectEffect(HubListener listener, HubValue category, OptValue value) {
    call(HubOperation::ObjectEffect, std::move(listener), {fields({{"category", category}, {"value", value}}), {}});
}

void Vostel::ObjectData(HubListener listener, HubEntries objects) {
    call(HubOperation::ObjectData, std::move(listener), {{}, std::move(objects)});
}

void Vostel::ObjectInfo(HubListener listener, HubValue category, HubValues values, OptValue authseq) {
    call(HubOperation::ObjectInfo, std::move(listener),
         {fields({{"category", category}, {"authseq", authseq}}), entriesOf("value", values)});
}

void Vostel::TextInfo(HubListener listener, HubValue category, OptValue value) {
    call(HubOperation::TextInfo, std::move(listener), {fields({{"category", category}, {"value", value}}), {}});
}

void Vostel::RanksData(HubListener listener, HubEntries ranks) {
    call(HubOperation::RanksData, std::move(listener), {{}, std::move(ranks)});
}

void Vostel::RanksInfo(HubListener listener, HubValue category, HubValue type, OptValue pos, OptValue count) {
    call(HubOperation::RanksInfo, std::move(listener),
         {fields({{"category", category}, {"type", type}, {"pos", pos}, {"count", count}}), {}});
}

void Vostel::RankExtra(HubListener listener, HubValue category, HubValue option) {
    call(HubOperation::RankExtra, std::move(listener), {fields({{"category", category}, {"option", option}}), {}});
}

void Vostel::TeamEventInfos(HubListener listener) { call(HubOperation::TeamEventInfos, std::move(listener), {}); }

void Vostel::TeamData(HubListener listener, HubValue teamIndex, HubValue teamName) {
    call(HubOperation::TeamData, std::move(listener), {fields({{"teamidx", teamIndex}, {"teamname", teamName}}), {}});
}

void Vostel::TeamInfos(HubListener listener, HubValue category) {
    call(HubOperation::TeamInfos, std::move(listener), {fields({{"category", category}}), {}});
}

void Vostel::TeamResults(HubListener listener, HubEntries results) {
    call(HubOperation::TeamResults, std::move(listener), {{}, std::move(results)});
}

void Vostel::TeamRankInfos(HubListener listener, HubValue category, HubValue teamEventIndex, OptValue pos,
                           OptValue count) {
    call(HubOperation::TeamRankInfos, std::move(listener),
         {fields({{"category", category}, {"teameventidx", teamEventIndex}, {"pos", pos}, {"count", count}}), {}});
}

void Vostel::TeamMemberInfos(HubListener listener, HubValue category, HubValue teamEventIndex, HubValue teamDataIndex) {
    call(HubOperation::TeamMemberInfos, std::move(listener),
         {fields({{"category", category}, {"teameventidx", teamEventIndex}, {"teamdataidx", teamDataIndex}}), {}});
}

void Vostel::BannerInfos(HubListener listener) { call(HubOperation::BannerInfos, std::move(listener), {}); }

void Vostel::BannerResult(HubListener listener, HubValue bannerIndex, OptValue category) {
    call(HubOperation::BannerResult, std::move(listener),
         {fields({{"banneridx", bannerIndex}, {"category", category}}), {}});
}

void Vostel::EventInfos(HubListener listener, HubValue category) {
    call(HubOperation::EventInfos, std::move(listener), {fields({{"category", category}}), {}});
}

void Vostel::EventResult(HubListener listener, HubValue category, HubValue eventIndex) {
    call(HubOperation::EventResult, std::move(listener),
         {fields({{"category", category}, {"eventidx", eventIndex}}), {}});
}

void Vostel::MessageData(HubListener listener, HubValue toAuthSeq, HubValue attr, HubValue message, OptValue itemType,
                         OptValue itemId, OptValue itemCount, OptValue itemAttr) {
    call(HubOperation::MessageData, std::move(listener),
         {fields({{"toauthseq", toAuthSeq},
                  {"attr", attr},
                  {"message", message},
                  {"itemtype", itemType},
                  {"itemid", itemId},
                  {"itemcnt", itemCount},
                  {"itemattr", itemAttr}}),
          {}});
}

void Vostel::MessageInfos(HubListener listener, HubValue category, HubValue expiryDays, OptValue pos, OptValue count) {
    call(HubOperation::MessageInfos, std::move(listener),
         {fields({{"category", category}, {"expirydays", expiryDays}, {"pos", pos}, {"count", count}}), {}});
}

void Vostel::MessagePush(HubListener listener, HubValue message, HubValues authSeqs) {
    call(HubOperation::MessagePush, std::move(listener),
         {fields({{"message", message}}), entriesOf("authseq", authSeqs)});
}

void Vostel::MessageResults(HubListener listener, HubEntries results) {
    call(HubOperation::MessageResults, std::move(listener), {{}, std::move(results)});
}

void Vostel::CSData(HubListener listener, HubValue category, HubValue content, HubValue phone, HubValue email) {
    call(HubOperation::CSData, std::move(listener),
         {fields({{"category", category}, {"content", content}, {"phone", phone}, {"email", email}}), {}});
}

void Vostel::PushData(HubListener listener, HubValue pushKey) {
    call(HubOperation::PushData, std::move(listener), {fields({{"pushkey", pushKey}}), {}});
}

void Vostel::PushInfo(HubListener listener) { call(HubOperation::PushInfo, std::move(listener), {}); }

void Vostel::PointShopInfo(HubListener listener, HubValue category, OptValue value) {
    call(HubOperation::PointShopInfo, std::move(listener), {fields({{"category", category}, {"value", value}}), {}});
}

void Vostel::PointShopResult(HubListener listener, HubValue productId) {
    call(HubOperation::PointShopResult, std::move(listener), {fields({{"PRODUCT_ID", productId}}), {}});
}

void Vostel::RandomBoxInfo(HubListener listener, HubValue category, OptValue value) {
    call(HubOperation::RandomBoxInfo, std::move(listener), {fields({{"category", category}, {"value", value}}), {}});
}

void Vostel::RandomBoxResult(HubListener listener, HubValue category, HubValue name, HubValue count) {
    call(HubOperation::RandomBoxResult, std::move(listener),
         {fields({{"category", category}, {"name", name}, {"count", count}}), {}});
}

void Vostel::ShopInfos(HubListener listener, HubValue category, OptValue value) {
    call(HubOperation::ShopInfos, std::move(listener), {fields({{"category", category}, {"value", value}}), {}});
}

void Vostel::ShopResult(HubListener listener, HubValue billCode, HubValue result, OptValue purchase, OptValue signature,
                        OptValue toAuthSeq, OptValue toMessage) {
    call(HubOperation::ShopResult, std::move(listener),
         {fields({{"billcode", billCode},
                  {"result", result},
                  {"purchase", purchase},
                  {"signature", signature},
                  {"toauthseq", toAuthSeq},
                  {"tomessage", toMessage}}),
          {}});
}

void Vostel::FileInfo(HubListener listener, HubValue category, OptValue value) {
    call(HubOperation::FileInfo, std::move(listener), {fields({{"category", category}, {"value", value}}), {}});
}

}  // namespace ov::hub
