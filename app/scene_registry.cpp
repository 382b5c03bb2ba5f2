#include "app/scene_registry.h"

#include "platform/demo/demo_scene.h"
#include "platform/demo/widgets_scene.h"

namespace ov {

void registerScenes(plat::SceneManager& scenes) {
    scenes.registerScene("platform.demo", [] { return std::make_unique<plat::demo::DemoScene>(); });
    scenes.registerScene("platform.widgets", [] { return std::make_unique<plat::demo::WidgetsScene>(); });
}

std::string firstSceneName() { return ""; }

}  // namespace ov
