#include "app/scene_registry.h"

#include "core/devpopupscene.h"
#include "core/initscene.h"
#include "core/loadingscene.h"
#include "core/main.h"

namespace ov {

void registerScenes(plat::SceneManager& scenes) {
    scenes.registerScene(InitScene::kName, [] { return std::make_unique<InitScene>(); });
    scenes.registerScene(LoadingScene::kName, [] { return std::make_unique<LoadingScene>(); });
    scenes.registerScene(DevPopupScene::kName, [] { return std::make_unique<DevPopupScene>(); });
}

std::string firstSceneName() { return kFirstScene; }

}  // namespace ov
