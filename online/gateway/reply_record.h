#pragma once
// The reply record (parseResponse) as the gateway's callers receive it.

#include <optional>
#include <string>

#include "platform/json/json_util.h"
#include "platform/net/rest_client.h"

namespace ov {

// {name "parseResponse", requestType, networkError, httpStatusCode, error?, code?, response?}
plat::Json replyRecord(const plat::RestReply& reply);

// The error a reply that is no transport failure ends in: the backend's own,
// or ours for a function reply without a result; nothing for a success.
std::optional<std::string> replyError(const plat::RestReply& reply);

}  // namespace ov
