#pragma once
// The cut-scene hosts the game registers: "scene.eventscene" and
// "scene.controlscene", on the game's gateway (module_network) and runtime,
// which outlive the scenes.

#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"

namespace ov {

class GameContext;
class ModuleNetwork;

void registerStoryScenes(plat::SceneManager& scenes, GameContext& context, ModuleNetwork& network);

}  // namespace ov
