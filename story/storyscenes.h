#pragma once
// The cut-scene hosts the game registers: "scene.eventscene" and
// "scene.controlscene", on the game's gateway (module_network) and runtime.

#include "platform/scene/scene_manager.h"

namespace ov {

void registerStoryScenes(plat::SceneManager& scenes);

}  // namespace ov
