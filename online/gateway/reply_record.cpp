/*
 * Turns a REST reply into the JSON record handed to callers, and picks the error text it ends in.
 */
#include "online/gateway/reply_record.h"

namespace ov {

plat::Json replyRecord(const plat::RestReply& reply) {
    plat::Json out = {{"name", "parseResponse"},
                      {"requestType", reply.requestType},
                      {"networkError", reply.networkError},
                      {"httpStatusCode", reply.httpStatusCode}};
    // Optional parts become keys only when set, so callers can test for their presence.
    if (reply.error) out["error"] = *reply.error;
    if (reply.code) out["code"] = *reply.code;
    if (reply.response) out["response"] = *reply.response;
    return out;
}

std::optional<std::string> replyError(const plat::RestReply& reply) {
    if (reply.error) return reply.error;
    const bool hasResult = reply.response && reply.response->is_object() && reply.response->contains("result");
    // Other request types pass without a result. A result that is present but null still counts as
    // one.
    if (reply.requestType == "functions" && !hasResult) {
        return "unexpected reply from the server (HTTP " + std::to_string(reply.httpStatusCode) + ")";
    }
    return std::nullopt;
}

}  // namespace ov
