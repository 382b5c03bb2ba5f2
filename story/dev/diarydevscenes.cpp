#include "story/dev/diarydevscenes.h"

#include "story/dev/devdiary.h"
#include "story/dev/devdiaryopen.h"
#include "story/dev/devmemories.h"
#include "story/dev/devolddiary.h"

namespace ov {

void registerDiaryDevScenes(plat::SceneManager& scenes) {
    scenes.registerScene(DevDiaryScene::kName, [] { return std::make_unique<DevDiaryScene>(false); });
    scenes.registerScene(DevDiaryScene::kPageName, [] { return std::make_unique<DevDiaryScene>(true); });
    scenes.registerScene(DevMemoriesScene::kName, [] { return std::make_unique<DevMemoriesScene>(); });
    scenes.registerScene(DevDiaryOpenScene::kName, [] { return std::make_unique<DevDiaryOpenScene>(); });
    scenes.registerScene(DevOldDiaryScene::kName, [] { return std::make_unique<DevOldDiaryScene>(); });
}

}  // namespace ov
