#pragma once
// The backend's cloud functions, one row each: what goes on the wire and what
// a successful reply does. The gateway's wrappers build the request fields and
// hand the row to the one call convention (Backend::call).

#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

enum class Overlay { None, Normal, Equipment };
enum class OnServerError { Restart, Repeat };
enum class LogAs { No, Params, NameOnly };
// When the busy overlay is hidden on a reply.
enum class HideAt {
    Reply,  // first thing on any answer that is no transport failure
    BeforeTransport,  // first thing, transport failures included
    AfterPatch,  // on success after the patch and rebuild; before an error alert
    SuccessOnly,  // only on success; an error alert leaves it up until the restart
};
// What the caller's continuation receives.
enum class Hands { Record, Response, Result, Items, Nothing };

using Patch = void (*)(ModuleNetwork& network, const plat::Json& result, const plat::Json& body);

struct CloudRow {
    std::string wireName;  // as the backend spells it
    std::vector<std::string> fields;  // request fields besides `version`
    Overlay overlay = Overlay::Normal;
    OnServerError onError = OnServerError::Restart;
    LogAs log = LogAs::Params;
    bool stageIdAsText = false;  // the log carries stageId as text
    Patch patch = nullptr;
    bool rebuild = false;  // initDB after the patch
    bool refreshBar = false;  // refresh of the registered currency bar
    Hands hands = Hands::Record;
    HideAt hide = HideAt::Reply;
    bool vibrates = false;  // battleOverVibrate on any answer
    std::string receivedLog;  // second log record after a box opening
};

const std::vector<CloudRow>& cloudCatalogue();
// Raises a ScriptError for a name that is not in the catalogue.
const CloudRow& cloudRow(const std::string& wireName);

}  // namespace ov
