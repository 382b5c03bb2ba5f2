#pragma once
// Every scene the executable knows by name: the game's scenes and the
// development scenes (entered with --scene). A scene is made on its first
// entry from the game context, the gateway and the store client, which
// outlive the scenes made from them.

#include <string>

#include "platform/scene/scene_manager.h"

namespace ov {

class GameContext;
class ModuleNetwork;
class StoreClient;

void registerScenes(plat::SceneManager& scenes, GameContext& context, ModuleNetwork& network, StoreClient& store);
// The scene a normal start enters; empty while the game has none.
std::string firstSceneName();

}  // namespace ov
