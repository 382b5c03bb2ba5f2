#pragma once
// Every scene the executable knows by name: the game's scenes and the
// development scenes (entered with --scene).

#include <string>

namespace plat {
class Runtime;
}

namespace ov {

void registerScenes(plat::Runtime& runtime);
// The scene a normal start enters.
std::string firstSceneName();

}  // namespace ov
