#pragma once
// Every scene the executable knows by name: the game's scenes and the
// development scenes (entered with --scene).

#include <string>

#include "platform/scene/scene_manager.h"

namespace ov {

void registerScenes(plat::SceneManager& scenes);
// The scene a normal start enters; empty while the game has none.
std::string firstSceneName();

}  // namespace ov
