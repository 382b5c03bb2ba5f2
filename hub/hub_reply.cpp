/*
 * Turns a reply body into a HubResult. readReply takes the payload out of the envelope, unprotects
 * it, parses it and hands the first element to recordOf, which sorts attributes and items by the
 * operation's reply shape. A failure at any step gives the same outcome, with ERROR_CLIENT_XML
 * both as the code and as the result's error.
 */
#include "hub/hub_reply.h"

#include "hub/hub_envelope.h"
#include "hub/hub_payload.h"

#include <cctype>
#include <charconv>

namespace ov::hub {
namespace {

HubResult recordOf(const XmlNode& reply, const OperationSpec& descriptor) {
    HubResult result;
    HubRecord attributes = reply.xarg;
    if (const auto error = attributes.find("error"); error != attributes.end()) {
        // A non-numeric error leaves result.error empty, yet the attribute is still taken out, so
        // fields never holds it.
        result.error = parseWholeNumber(error->second);
        attributes.erase(error);
    }
    if (descriptor.reply == ReplyShape::UserInfo) {
        // Of the UserInfo element's own attributes only the time reaches fields; the user's data
        // comes from its first child element.
        if (const auto time = attributes.find("time"); time != attributes.end()) result.fields.insert(*time);
        if (const XmlNode* first = reply.firstElement()) result.info = first->xarg;
        return result;
    }
    result.fields = std::move(attributes);
    if (descriptor.reply == ReplyShape::List) {
        result.listName = descriptor.listName;
        for (const auto& item : reply.items) {
            if (!item.isText) result.list.push_back(item.xarg);
        }
    }
    return result;
}

}  // namespace

HubResult HubResult::failure(long code) {
    HubResult result;
    result.error = code;
    return result;
}

std::optional<long> parseWholeNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: " +12 " gives 12, while "12a", blank text and a
    // value too big for long give nothing.
    if (status != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

ReplyOutcome readReply(std::string_view body, std::string_view secretKey, const OperationSpec& descriptor) {
    const auto failed = ReplyOutcome{ERROR_CLIENT_XML, HubResult::failure(ERROR_CLIENT_XML)};
    const auto payload = returnPayload(body);
    if (!payload) return failed;
    const auto xml = unprotectPayload(*payload, secretKey);
    if (!xml) return failed;
    const auto holder = readHubXml(*xml);
    if (!holder) return failed;
    // Leading text (a declaration, say) is passed over; no element at all is unreadable.
    const XmlNode* reply = holder->firstElement();
    if (!reply) return failed;
    return ReplyOutcome{SUCCESS, recordOf(*reply, descriptor)};
}

}  // namespace ov::hub
