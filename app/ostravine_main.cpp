// The ostravine executable: the game's scenes and nothing else.

#include "app/run_game.h"
#include "app/scene_registry.h"

int main(int argc, char** argv) {
    return ov::runGame(
        argc, argv, [](plat::SceneManager& scenes, const ov::SceneParts& parts) { ov::registerScenes(scenes, parts); });
}
