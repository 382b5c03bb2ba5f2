#pragma once
// The development scenes (entered with --scene) and the older modules no scene
// of the game enters, which only the development executable registers.

#include "app/scene_registry.h"
#include "platform/scene/scene_manager.h"

namespace ov {

void registerDevScenes(plat::SceneManager& scenes, const SceneParts& parts);
// The sample players the game's scenes show when entered directly.
DirectEntrySamples devSamples();

}  // namespace ov
