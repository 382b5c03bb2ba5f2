#pragma once
// Where the title's start button leads: the first-start cut-scene (directing
// 2) until the player has seen it, then the village through the loading scene.

#include <string>

#include "platform/json/json_util.h"

namespace ov {

struct StartDestination {
    std::string scene;
    plat::Json params;
};

// seenMark: the player's ifShowedEvent entry "2" (null when absent);
// directingRows: the rows of "json_directinglist".
StartDestination titleStartEntry(const plat::Json& seenMark, const plat::Json& directingRows);

}  // namespace ov
