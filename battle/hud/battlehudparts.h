#pragma once
// The battle HUD the game plays with: every slot of the manager's factory
// filled with the real part, built and initialised on the given gateway.

#include <memory>

#include "battle/hud/hudgateway.h"
#include "battle/scene/battlehud.h"

namespace plat {
class Runtime;
}

namespace ov {

class GameContext;

BattleHudFactory battleHudParts(GameContext& context, std::shared_ptr<HudGateway> gateway);

}  // namespace ov
