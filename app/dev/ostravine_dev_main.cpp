// The ostravine-dev executable: the game's scenes, entered directly over
// sample players when nobody is logged in, and the development scenes.

#include "app/dev/dev_scene_registry.h"
#include "app/run_game.h"

int main(int argc, char** argv) {
    return ov::runGame(argc, argv, [](plat::SceneManager& scenes, const ov::SceneParts& parts) {
        ov::registerScenes(scenes, parts, ov::devSamples());
        ov::registerDevScenes(scenes, parts);
    });
}
