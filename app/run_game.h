#pragma once
// One run of the game: reads the command line and the settings, builds the
// runtime (real clock and a window, or headless on the virtual clock), lets
// `registerScenes` name the scenes it can enter and runs the frame loop. The
// game executable and the development executable differ only in those scenes.

#include <functional>

#include "app/scene_registry.h"
#include "platform/scene/scene_manager.h"

namespace ov {

int runGame(int argc, char** argv, const std::function<void(plat::SceneManager&, const SceneParts&)>& registerScenes);

}  // namespace ov
