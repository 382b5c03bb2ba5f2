#include "app/scene_registry.h"

#include "app/standin_scenes.h"
#include "core/main.h"
#include "online/beforetitle.h"
#include "online/beforetitlescene.h"
#include "online/initscene.h"
#include "platform/demo/demo_scene.h"
#include "platform/runtime/runtime.h"

namespace ov {

void registerScenes(plat::Runtime& runtime) {
    plat::SceneManager& scenes = runtime.scenes();
    plat::Runtime* rt = &runtime;
    scenes.registerScene(kInitScene, [rt] { return std::make_unique<InitScene>(*rt); });
    scenes.registerScene(kBeforeTitleScene, [rt] { return std::make_unique<BeforeTitleScene>(*rt); });
    scenes.registerScene(kTitleScene, [rt] { return std::make_unique<TitleStandIn>(*rt); });
    scenes.registerScene(kEventScene, [rt] { return std::make_unique<EventSceneStandIn>(*rt); });
    scenes.registerScene("platform.demo", [] { return std::make_unique<plat::demo::DemoScene>(); });
}

std::string firstSceneName() { return kFirstScene; }

}  // namespace ov
