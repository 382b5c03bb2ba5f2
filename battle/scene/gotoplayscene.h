#pragma once
// gotoPlayScene: starts a stage with the backend (startGame) and enters the
// battle through the loading scene with the reply's script and boss drops.

#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"

namespace ov {

// The loading scene's record for a battle: {stageID, items, stageInfo, nextScene}.
plat::Json battleStartParams(const plat::Json& stageID, const plat::Json& startGameReply);

void gotoPlayScene(plat::Runtime& runtime, ModuleNetwork& network, const plat::Json& stageID);

}  // namespace ov
