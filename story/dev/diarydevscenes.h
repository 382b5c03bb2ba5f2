#pragma once
// The diary and memories development scenes: "dev.diary", "dev.diarypage",
// "dev.memories", "dev.diaryopen" and "dev.olddiary".

#include "platform/scene/scene_manager.h"

namespace ov {

class GameContext;

void registerDiaryDevScenes(plat::SceneManager& scenes, GameContext& context);

}  // namespace ov
