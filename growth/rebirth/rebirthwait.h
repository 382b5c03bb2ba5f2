#pragma once
// The rebirth waiting rule the village menu applies before it enters the
// rebirth scene: a free rebirth 14 days after the hero's last one, a quick
// one (with an elixir) after 3 days, at once on the "beta" server.

#include <optional>

#include "core/functions.h"

namespace plat {
class SceneManager;
}

namespace ov {

class ModuleNetwork;
struct Globals;

struct RebirthWait {
    static constexpr double kFreeDays = 14, kQuickDays = 3, kDaySeconds = 86400;
    static constexpr const char* kScene = "scene.rebirthscene";

    // What is left to wait (seconds dropped); nothing once the kind is allowed.
    static std::optional<TimeSpan> timeLeft(double lastRebirth, double now, bool fast, bool beta);
    // Enters the rebirth scene, or shows how long is left.
    static void enter(ModuleNetwork& network, plat::SceneManager& scenes, const Globals& state, bool fast);
};

}  // namespace ov
