#pragma once
// The game's entry: build constants, the one-time core set-up, the defaults
// of language and server, and the first scene. reStart goes back to the first
// scene after a fatal network or server error without redoing the set-up.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace plat {
class Runtime;
}

namespace ov {

class GameContext;
struct Globals;

inline constexpr int CLIENT_VERSION = 40;
inline constexpr const char* VERSION_NAME = "v1.45";
inline constexpr bool MODE_IPHONE = false;
inline constexpr bool SHOW_AD = true;

inline constexpr const char* kFirstScene = "scene.initscene";

// What later parts of the game and the phone services plug into the start-up.
struct BootHooks {
    std::function<void()> initializeStore;
    std::function<void()> startPhysics;  // with zero gravity
    std::function<void(const std::string& consumerKey, const std::string& consumerSecret)> initializeTwitter;
    // A run that must repeat itself keeps the runtime's seed; otherwise the clock seeds the draws.
    std::optional<std::uint32_t> fixedSeed;
};

// Runs once per process. A development start enters its own scene in place
// of the first scene.
void bootGame(GameContext& context, const BootHooks& hooks = {}, const std::string& firstScene = kFirstScene);
// Hides the busy overlay, removes hidden scenes and enters the first scene.
void reStart(plat::Runtime& runtime, Globals& state);

}  // namespace ov
