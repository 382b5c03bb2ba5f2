#include "app/scene_registry.h"

#include "core/devpopupscene.h"
#include "core/initscene.h"
#include "core/loadingscene.h"
#include "core/main.h"
#include "online/devmailboxscene.h"
#include "platform/demo/demo_scene.h"

namespace ov {

void registerScenes(plat::SceneManager& scenes) {
    scenes.registerScene(InitScene::kName, [] { return std::make_unique<InitScene>(); });
    scenes.registerScene(LoadingScene::kName, [] { return std::make_unique<LoadingScene>(); });
    scenes.registerScene(DevPopupScene::kName, [] { return std::make_unique<DevPopupScene>(); });
    scenes.registerScene(DevMailboxScene::kName, [] { return std::make_unique<DevMailboxScene>(); });
    scenes.registerScene("platform.demo", [] { return std::make_unique<plat::demo::DemoScene>(); });
}

std::string firstSceneName() { return kFirstScene; }

}  // namespace ov
