#pragma once
// The 46 hub operations as one table: for each, its service namespace, the
// attributes and child elements of its command element, its guards and the
// shape of its reply. The client builds every request from this table.

#include "hub/hub_xml.h"

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov::hub {

// An argument as the hub sees it: text, or a whole number written in decimal.
class HubValue {
public:
    HubValue(std::string text) : text_(std::move(text)) {}
    HubValue(const char* text) : text_(text) {}
    template <std::integral Number>
    HubValue(Number number) : text_(std::to_string(number)) {}
    const std::string& text() const { return text_; }
    bool operator==(const HubValue&) const = default;

private:
    std::string text_;
};

using HubFields = std::map<std::string, HubValue>;

enum class Encoding { Plain, Url };

enum class ValueSource {
    Required,  // the caller must give it
    Optional,  // written only when given
    Defaulted,  // `fallback` when not given
    Fixed,  // always `fallback`
};

struct AttributeSpec {
    std::string_view name = {};
    Encoding encoding = Encoding::Plain;
    ValueSource source = ValueSource::Required;
    std::string_view fallback = {};
    std::string_view field = {};  // the argument or entry field, when not named like the attribute
    bool spacedEquals = false;  // written `name = "value"`, as the hub expects for this one

    std::string_view fieldName() const { return field.empty() ? name : field; }
};

struct ChildSpec {
    std::string_view element;
    std::vector<AttributeSpec> attributes;
};

enum class ReplyShape {
    Attributes,  // the reply element's attributes
    List,  // ... plus the attribute records of its items under listName
    UserInfo,  // error, time and the first item's attributes as `info`
};

enum class SessionEffect { None, LogsIn, LogsOut };

struct OperationSpec {
    std::string_view name = {};
    std::string_view serviceNamespace = {};
    bool needsLogin = true;
    std::vector<AttributeSpec> attributes = {};  // after authid
    std::optional<ChildSpec> child = {};  // one per entry of the list argument
    bool listRequired = false;
    ReplyShape reply = ReplyShape::Attributes;
    std::string_view listName = {};
    bool countsPackets = true;  // false: sends pkcount 0 and leaves the counter alone
    bool everyPhase = true;  // false: the listener hears only the end
    SessionEffect session = SessionEffect::None;

    std::string command() const;  // the name in lower case
};

enum class HubOperation {
    Login,
    Logout,
    DeviceData,
    GameInfo,
    ServerVersion,
    UserDropOut,
    UserData,
    UserInfo,
    UserFriendsData,
    UserFriendsInfo,
    UserLogData,
    UserLogInfo,
    ItemsEffect,
    ItemsData,
    ItemsInfo,
    ObjectEffect,
    ObjectData,
    ObjectInfo,
    TextInfo,
    RanksData,
    RanksInfo,
    RankExtra,
    TeamEventInfos,
    TeamData,
    TeamInfos,
    TeamResults,
    TeamRankInfos,
    TeamMemberInfos,
    BannerInfos,
    BannerResult,
    EventInfos,
    EventResult,
    MessageData,
    MessageInfos,
    MessagePush,
    MessageResults,
    CSData,
    PushData,
    PushInfo,
    PointShopInfo,
    PointShopResult,
    RandomBoxInfo,
    RandomBoxResult,
    ShopInfos,
    ShopResult,
    FileInfo,
};
inline constexpr int kHubOperationCount = static_cast<int>(HubOperation::FileInfo) + 1;

const OperationSpec& operationSpec(HubOperation operation);

struct OperationArgs {
    HubFields values;
    std::vector<HubFields> entries;
};

// The command element's contents (authid first when the operation needs a
// log-in), or nothing when a required value or list is missing, or a value
// written unchanged holds a quotation mark, "<" or "&", which would break the
// element.
std::optional<std::string> commandContents(const OperationSpec& descriptor, const OperationArgs& args,
                                           const std::string& authId);

}  // namespace ov::hub
