#include "app/scene_registry.h"

namespace ov {

void registerScenes(plat::SceneManager& /*scenes*/) {}

std::string firstSceneName() { return ""; }

}  // namespace ov
