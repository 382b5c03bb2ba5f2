#pragma once
// The language and server a start runs in, as the chooser of a first start
// stores them (box key "selectServer") or the setting
// "development.startChoice" gives them for unattended runs: {language 1
// Korean or 2 English, server 3 ASIA or 4 GLOBAL}.

#include <optional>

#include "platform/json/json_util.h"

namespace plat {
class Runtime;
}

namespace ov {

class GatewayView;

struct StartChoice {
    std::optional<int> language;
    std::optional<int> server;
};

// A value the chooser does not offer is left out.
StartChoice readStartChoice(const plat::Json& record);

// What a start that skips the chooser (a development scene) applies in its
// place: the stored choice, else the setting; with neither the defaults stand.
void applyStoredChoice(plat::Runtime& runtime, GatewayView& gateway);

}  // namespace ov
