#pragma once
// The gateway's own texts, eight per language: the transport alert (1-3) and
// the play gates (4-8).

#include <string>

namespace ov {

enum class GatewayText {
    TransportTitle = 0,
    TransportMessage,
    TransportButton,
    CannotExpand,
    NoSkillToReset,
    AdventClosedTitle,
    AdventClosedMessage,
    NotEntryTime,
};

// language 1 Korean; anything else English.
const std::string& gatewayText(int language, GatewayText which);

}  // namespace ov
