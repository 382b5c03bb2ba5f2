#pragma once
// Reading a hub reply: the payload inside <ns:return>, unprotected, read by
// the lenient XML reader and turned into the result record of its operation.

#include "hub/hub_codes.h"
#include "hub/hub_operations.h"
#include "hub/hub_xml.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ov::hub {

// What a listener finds under `vostel`.
struct HubResult {
    std::optional<long> error;  // nothing when the reply carried no numeric error
    HubRecord fields;  // the reply element's other attributes
    std::string_view listName;  // list replies: the name the list goes by
    std::vector<HubRecord> list;  // list replies: the attributes of each item, in order
    std::optional<HubRecord> info;  // UserInfo: the attributes of its first item

    static HubResult failure(long code);
};

struct ReplyOutcome {
    long code = SUCCESS;  // SUCCESS, or the client's ERROR_CLIENT_XML
    HubResult result;  // meaningful with SUCCESS
};

ReplyOutcome readReply(std::string_view body, std::string_view secretKey, const OperationSpec& descriptor);

std::optional<long> parseWholeNumber(std::string_view text);

}  // namespace ov::hub
