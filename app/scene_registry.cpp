#include "app/scene_registry.h"

#include "platform/demo/demo_scene.h"

namespace ov {

void registerScenes(plat::SceneManager& scenes) {
    scenes.registerScene("platform.demo", [] { return std::make_unique<plat::demo::DemoScene>(); });
}

std::string firstSceneName() { return ""; }

}  // namespace ov
