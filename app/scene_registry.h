#pragma once
// Every scene of the game by name (the development executable adds its own,
// app/dev/dev_scene_registry.h). A scene is made on its first entry from the
// parts of the run, which outlive the scenes made from them.

#include <functional>
#include <string>

#include "platform/scene/scene_manager.h"
#include "screens/stages/entrychain.h"

namespace plat {
class Runtime;
}

namespace ov {

class GameContext;
class ModuleNetwork;
class StoreClient;
struct StartupServices;

// What the run builds before it registers the scenes. The registries keep
// the pieces, never the record itself.
struct SceneParts {
    GameContext& context;
    plat::Runtime& runtime;  // the context's
    ModuleNetwork& network;
    StoreClient& store;
    StartupServices& startup;
};

// What a scene entered directly (--scene) with nobody logged in is given to
// show: the game gives nothing, the development executable its sample players.
struct DirectEntrySamples {
    std::function<void(ModuleNetwork&)> village, hideout, stages;
};

void registerScenes(plat::SceneManager& scenes, const SceneParts& parts, const DirectEntrySamples& samples = {});
// The scene a normal start enters; empty while the game has none.
std::string firstSceneName();

// Entering a scene by name through the runtime's scene manager.
SceneEntry sceneEntry(plat::Runtime& runtime);

}  // namespace ov
