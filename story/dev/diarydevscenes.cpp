/*
 * Registers the diary and memories development scenes by name, each with a factory that builds a
 * new scene when called.
 */
#include "story/dev/diarydevscenes.h"

#include "story/dev/devdiary.h"
#include "story/dev/devdiaryopen.h"
#include "story/dev/devmemories.h"
#include "story/dev/devolddiary.h"

namespace ov {

void registerDiaryDevScenes(plat::SceneManager& scenes, GameContext& context) {
    // The factories capture the context by reference, so it must outlive them. The flag chooses
    // between index (false) and reading (true) for the same class.
    scenes.registerScene(DevDiaryScene::kName, [&] { return std::make_unique<DevDiaryScene>(context, false); });
    scenes.registerScene(DevDiaryScene::kPageName, [&] { return std::make_unique<DevDiaryScene>(context, true); });
    scenes.registerScene(DevMemoriesScene::kName, [&] { return std::make_unique<DevMemoriesScene>(context); });
    scenes.registerScene(DevDiaryOpenScene::kName, [&] { return std::make_unique<DevDiaryOpenScene>(context); });
    scenes.registerScene(DevOldDiaryScene::kName, [&] { return std::make_unique<DevOldDiaryScene>(context); });
}

}  // namespace ov
