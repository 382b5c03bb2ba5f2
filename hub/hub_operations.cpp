/*
 * Describes each hub operation as a row of data and writes the inside of its command element from
 * that row and the caller's arguments. operationSpec finds the row by the enum's number, and
 * commandContents walks it: authid, then the attributes in row order, then one child element per
 * list entry. Each attribute passes through appendAttribute, which picks the value, encodes or
 * checks it, and can refuse the whole request. The result is a fragment whose last tag is still
 * open, made to fit commandElement. The table is built once and then only read.
 */
#include "hub/hub_operations.h"

#include "hub/hub_codec.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ov::hub {
namespace {

// These short builders name only what differs from the AttributeSpec defaults, which are a plain
// value that the caller must give. The "url" in a builder's name means the value goes through
// urlencode, so it may hold any character.
AttributeSpec req(std::string_view name) { return {.name = name}; }
AttributeSpec url(std::string_view name) { return {.name = name, .encoding = Encoding::Url}; }
AttributeSpec opt(std::string_view name) { return {.name = name, .source = ValueSource::Optional}; }
AttributeSpec optUrl(std::string_view name) {
    return {.name = name, .encoding = Encoding::Url, .source = ValueSource::Optional};
}
// The fallback is used only when the field is absent; a field given as empty text is sent empty.
AttributeSpec def(std::string_view name, std::string_view fallback) {
    return {.name = name, .source = ValueSource::Defaulted, .fallback = fallback};
}
AttributeSpec defUrl(std::string_view name, std::string_view fallback) {
    return {.name = name, .encoding = Encoding::Url, .source = ValueSource::Defaulted, .fallback = fallback};
}
// The constant sits in `fallback`, and a value the caller gives under this name is ignored.
AttributeSpec fixed(std::string_view name, std::string_view value) {
    return {.name = name, .source = ValueSource::Fixed, .fallback = value};
}

using enum ReplyShape;

// Rows must stand in the order of HubOperation, because the enum's number is the index into this
// vector. A new operation needs its enum entry and its row at the same position. The views in a
// row point at string literals, so they stay valid for the whole run.
std::vector<OperationSpec> buildTable() {
    // Fields a row leaves out take the OperationSpec defaults. PushInfo, with just a name and a
    // service, therefore needs a log-in, sends authid alone, counts packets and returns the
    // reply's attributes. Designated initializers must follow the order in which the struct
    // declares its members. Attribute order here is also the order on the wire.
    std::vector<OperationSpec> t = {
        // Auth
        {.name = "Login",
         .serviceNamespace = "Auth",
         .needsLogin = false,
         .attributes = {url("appid"), req("marketid"), req("gameid"), req("authtype"), req("gamever"), req("loginid"),
                        url("loginps")},
         .session = SessionEffect::LogsIn},
        {.name = "Logout", .serviceNamespace = "Auth", .session = SessionEffect::LogsOut},
        {.name = "DeviceData",
         .serviceNamespace = "Auth",
         .attributes = {url("os"), url("osver"), url("model"), url("lancode")}},
        {.name = "GameInfo",
         .serviceNamespace = "Auth",
         .needsLogin = false,
         .attributes = {req("appid"), req("marketid"), req("gameid")},
         .countsPackets = false},
        {.name = "ServerVersion", .serviceNamespace = "Auth", .needsLogin = false, .countsPackets = false},
        // User
        {.name = "UserDropOut", .serviceNamespace = "User", .session = SessionEffect::LogsOut},
        {.name = "UserData",
         .serviceNamespace = "User",
         .attributes = {url("nickname"), url("imageurl"), def("duplicate", "0")}},
        {.name = "UserInfo",
         .serviceNamespace = "User",
         .child = ChildSpec{"user", {def("option", "-1"), def("category", "0"), def("name", "")}},
         .listRequired = true,
         .reply = UserInfo},
        {.name = "UserFriendsData",
         .serviceNamespace = "User",
         .attributes = {req("TYPE")},
         .child = ChildSpec{"friend", {req("id"), fixed("url", "null"), fixed("name", "null")}},
         .listRequired = true},
        {.name = "UserFriendsInfo",
         .serviceNamespace = "User",
         .attributes = {fixed("category", "0")},
         .reply = List,
         .listName = "friend"},
        {.name = "UserLogData",
         .serviceNamespace = "User",
         .child = ChildSpec{"log",
                            {{.name = "type", .source = ValueSource::Defaulted, .fallback = "-1", .field = "logtype"},
                             defUrl("name", "null"),
                             def("lparam", "0"),
                             def("rparam", "0"),
                             defUrl("message", "")}},
         .listRequired = true},
        {.name = "UserLogInfo",
         .serviceNamespace = "User",
         .attributes = {req("type"), opt("name"), opt("lparam"), opt("rparam"), opt("expirytime")},
         .reply = List,
         .listName = "log"},
        // Item
        {.name = "ItemsEffect",
         .serviceNamespace = "Item",
         .attributes = {req("category"), opt("value")},
         .reply = List,
         .listName = "item"},
        {.name = "ItemsData",
         .serviceNamespace = "Item",
         .child = ChildSpec{"item",
                            {def("itemtype", "-1"), def("itemcount", "-1"), def("itemid", "-1"), def("itemattr", "-1"),
                             def("operator", "-1")}},
         .listRequired = true,
         .reply = List,
         .listName = "item",
         .everyPhase = false},
        {.name = "ItemsInfo",
         .serviceNamespace = "Item",
         .attributes = {req("category"), opt("authseq")},
         .child = ChildSpec{"item", {req("value")}},
         .reply = List,
         .listName = "item"},
        {.name = "ObjectEffect",
         .serviceNamespace = "Item",
         .attributes = {req("category"), opt("value")},
         .reply = List,
         .listName = "object"},
        {.name = "ObjectData",
         .serviceNamespace = "Item",
         .child = ChildSpec{"object",
                            {def("OBJECT_TYPE", "-1"), def("IDX", "-1"), defUrl("OBJECT_NAME", "null"),
                             defUrl("OBJECT_DATA", "null"), def("operator", "-1")}},
         .listRequired = true,
         .reply = List,
         .listName = "object"},
        {.name = "ObjectInfo",
         .serviceNamespace = "Item",
         .attributes = {req("category"), opt("authseq")},
         .child = ChildSpec{"object", {url("value")}},
         .reply = List,
         .listName = "object"},
        {.name = "TextInfo",
         .serviceNamespace = "Item",
         .attributes = {req("category"), optUrl("value")},
         .reply = List,
         .listName = "text"},
        // Rank
        {.name = "RanksData",
         .serviceNamespace = "Rank",
         .child = ChildSpec{"rank", {def("rankpoint", "-1"), def("ranktype", "-1"), def("operator", "-1")}},
         .listRequired = true},
        {.name = "RanksInfo",
         .serviceNamespace = "Rank",
         .attributes = {req("category"), req("type"), opt("pos"), opt("count")},
         .reply = List,
         .listName = "rank"},
        {.name = "RankExtra",
         .serviceNamespace = "Rank",
         .attributes = {req("category"), req("option")},
         .reply = List,
         .listName = "rank"},
        // Team
        {.name = "TeamEventInfos", .serviceNamespace = "Team", .reply = List, .listName = "team"},
        {.name = "TeamData", .serviceNamespace = "Team", .attributes = {req("teamidx"), url("teamname")}},
        {.name = "TeamInfos",
         .serviceNamespace = "Team",
         .attributes = {req("category")},
         .reply = List,
         .listName = "team"},
        {.name = "TeamResults",
         .serviceNamespace = "Team",
         .child = ChildSpec{"team",
                            {req("teamdataidx"), req("resulttype"), req("authseq"), defUrl("message", ""),
                             def("policy", "-1")}},
         .listRequired = true,
         .reply = List,
         .listName = "team"},
        {.name = "TeamRankInfos",
         .serviceNamespace = "Team",
         .attributes = {req("category"), req("teameventidx"), opt("pos"), opt("count")},
         .reply = List,
         .listName = "team"},
        {.name = "TeamMemberInfos",
         .serviceNamespace = "Team",
         .attributes = {req("category"), req("teameventidx"), req("teamdataidx")},
         .reply = List,
         .listName = "team"},
        // Event
        {.name = "BannerInfos", .serviceNamespace = "Event", .reply = List, .listName = "banner"},
        {.name = "BannerResult", .serviceNamespace = "Event", .attributes = {req("banneridx"), def("category", "1")}},
        {.name = "EventInfos",
         .serviceNamespace = "Event",
         .attributes = {req("category")},
         .reply = List,
         .listName = "event"},
        {.name = "EventResult",
         .serviceNamespace = "Event",
         .attributes = {req("category"), req("eventidx")},
         .reply = List,
         .listName = "event"},
        {.name = "MessageData",
         .serviceNamespace = "Event",
         .attributes = {req("toauthseq"), url("message"), def("itemtype", "-1"), def("itemid", "-1"),
                        def("itemcnt", "0"), def("itemattr", "0"), url("attr")}},
        {.name = "MessageInfos",
         .serviceNamespace = "Event",
         .attributes = {req("category"), req("expirydays"), opt("pos"), opt("count")},
         .reply = List,
         .listName = "message"},
        {.name = "MessagePush",
         .serviceNamespace = "Event",
         .attributes = {url("message")},
         .child = ChildSpec{"push", {req("authseq")}},
         .listRequired = true,
         .reply = List,
         .listName = "push"},
        {.name = "MessageResults",
         .serviceNamespace = "Event",
         .child = ChildSpec{"message", {req("result"), req("authkey")}},
         .listRequired = true,
         .reply = List,
         .listName = "message"},
        {.name = "CSData",
         .serviceNamespace = "Event",
         .attributes = {url("category"), url("content"), url("phone"), url("email")}},
        // Push
        {.name = "PushData", .serviceNamespace = "Push", .attributes = {url("pushkey")}},
        {.name = "PushInfo", .serviceNamespace = "Push"},
        // Shop
        {.name = "PointShopInfo",
         .serviceNamespace = "Shop",
         .attributes = {req("category"), optUrl("value")},
         .reply = List,
         .listName = "shop"},
        {.name = "PointShopResult",
         .serviceNamespace = "Shop",
         .attributes = {req("PRODUCT_ID")},
         .reply = List,
         .listName = "shop"},
        {.name = "RandomBoxInfo",
         .serviceNamespace = "Shop",
         .attributes = {req("category"), optUrl("value")},
         .reply = List,
         .listName = "box"},
        {.name = "RandomBoxResult",
         .serviceNamespace = "Shop",
         .attributes = {req("category"), url("name"), {.name = "count", .spacedEquals = true}},
         .reply = List,
         .listName = "box"},
        {.name = "ShopInfos",
         .serviceNamespace = "Shop",
         .attributes = {req("category"), optUrl("value")},
         .reply = List,
         .listName = "shop"},
        {.name = "ShopResult",
         .serviceNamespace = "Shop",
         .attributes = {url("billcode"), url("result"), defUrl("purchase", ""), defUrl("signature", ""),
                        defUrl("toauthseq", "null"), defUrl("tomessage", "")},
         .reply = List,
         .listName = "shop"},
        // Info
        {.name = "FileInfo",
         .serviceNamespace = "Info",
         .attributes = {req("category"), optUrl("value")},
         .reply = List,
         .listName = "file"},
    };
    // Catches a row added or dropped without its enum entry, at the first lookup. It compares
    // counts only: two swapped rows would pass and each operation would then send the other's
    // request.
    if (t.size() != kHubOperationCount) throw std::logic_error("hub operation table out of step with HubOperation");
    return t;
}

// A quotation mark would end the attribute value early, and XML forbids a bare "<" or "&" inside
// one. ">" is legal there and passes. Url values skip this test, since urlencode leaves only
// letters, digits, "+" and "%".
bool breaksElement(std::string_view value) { return value.find_first_of("\"<&") != std::string_view::npos; }

// Appends ` name="value"` (the leading blank dropped by the caller for the
// command's first attribute); false when the value is unusable.
bool appendAttribute(std::string& out, const AttributeSpec& descriptor, const HubFields& fields) {
    // Nothing is written to `out` until the value has been accepted, so a refusal adds no
    // half-written attribute.
    std::string value;
    // The lookup name can differ from the written one: UserLogData writes "type" but reads it from
    // the field "logtype".
    const auto given = fields.find(std::string(descriptor.fieldName()));
    switch (descriptor.source) {
        case ValueSource::Fixed: value = descriptor.fallback; break;
        case ValueSource::Required:
            // A missing required value fails the whole command, not just this attribute.
            if (given == fields.end()) return false;
            value = given->second.text();
            break;
        case ValueSource::Optional:
            // Leaving out an optional attribute counts as success, so the caller goes on with the
            // next one.
            if (given == fields.end()) return true;
            value = given->second.text();
            break;
        case ValueSource::Defaulted:
            // For UserData without "duplicate" this gives "0", written as duplicate="0".
            value = given == fields.end() ? std::string(descriptor.fallback) : given->second.text();
            break;
    }
    // The encoding applies to fallbacks and fixed values too. A url value "a b&c" is written as
    // "a+b%26c", while the same text in a plain attribute is refused for its "&".
    if (descriptor.encoding == Encoding::Url) {
        value = urlencode(value);
    } else if (breaksElement(value)) {
        return false;
    }
    out += ' ';
    out += descriptor.name;
    // RandomBoxResult's count uses the spaced form, giving count = "3" where other attributes give
    // name="3".
    out += descriptor.spacedEquals ? " = \"" : "=\"";
    out += value;
    out += '"';
    return true;
}

}  // namespace

// Derives the element name from the operation name, so "UserLogData" is sent as "userlogdata".
// Renaming a row therefore changes the request.
std::string OperationSpec::command() const {
    std::string lower(name);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The table is built on the first call, and C++ makes that initialization thread-safe. The
// returned reference stays valid until the program's static objects are destroyed. A number
// outside the table makes at() throw std::out_of_range.
const OperationSpec& operationSpec(HubOperation operation) {
    static const std::vector<OperationSpec> table = buildTable();
    return table.at(static_cast<std::size_t>(operation));
}

std::optional<std::string> commandContents(const OperationSpec& descriptor, const OperationArgs& args,
                                           const std::string& authId) {
    // Stops an operation that is all about its list from being sent without entries. Where the
    // list is not required, as in ItemsInfo, no entries just means no children.
    if (descriptor.listRequired && args.entries.empty()) return std::nullopt;
    std::string contents;
    if (descriptor.needsLogin) {
        // authid is written unencoded, so it has to pass the same test as a plain attribute.
        // Whether anyone is logged in is not checked here; needsLogin only decides if the id is
        // written.
        if (breaksElement(authId)) return std::nullopt;
        contents += " authid=\"" + authId + '"';
    }
    for (const auto& attribute : descriptor.attributes) {
        // A missing value and an unusable one both end in nothing, so the caller can't tell them
        // apart.
        if (!appendAttribute(contents, attribute, args.values)) return std::nullopt;
    }
    // Entries given to an operation without a child spec are ignored.
    if (descriptor.child) {
        for (const auto& entry : args.entries) {
            // The ">" ends the tag still open at this point, either the command's start tag or the
            // previous child's end tag. For ItemsInfo with authid 7, category 1 and entries 5 and
            // 6, the loop ends with: authid="7" category="1"><item value="5"></item><item
            // value="6"></item. commandElement then adds the missing ">" and the command's end
            // tag.
            contents += "><";
            contents += descriptor.child->element;
            for (const auto& attribute : descriptor.child->attributes) {
                // One bad entry discards the whole command, including the entries already written.
                if (!appendAttribute(contents, attribute, entry)) return std::nullopt;
            }
            contents += "></";
            contents += descriptor.child->element;
        }
    }
    // The first attribute follows `pkcount="N" ` directly.
    if (!contents.empty() && contents.front() == ' ') contents.erase(0, 1);
    // Empty contents are a valid result, distinct from nothing: ServerVersion has no authid,
    // attributes or children and returns an empty string.
    return contents;
}

}  // namespace ov::hub
