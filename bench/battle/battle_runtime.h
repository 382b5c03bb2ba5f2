#pragma once
// A runtime set up as a battle finds it, without a window: the shipped
// settings, a physics world, every sheet as a 1x1 white picture, the
// placeholder skeletons and masks in the documents folder, and bitmap fonts
// made in code.

#include <sstream>
#include <string>

#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

namespace bench {

std::string sourceDir();
// Digits for every counter font a battle shows, made in code, their glyphs
// on the picture `page` (only read when they are drawn).
void registerCounterFonts(const std::string& page = "unused.png");

class BattleRuntime {
public:
    BattleRuntime();
    ~BattleRuntime();
    BattleRuntime(const BattleRuntime&) = delete;
    BattleRuntime& operator=(const BattleRuntime&) = delete;

    plat::TestRuntime runtime;
    plat::PhysicsWorld world;

private:
    std::ostringstream toolLog_;
};

}  // namespace bench
