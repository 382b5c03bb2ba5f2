#pragma once
#include <cstdint>
#include <string>

namespace plat {

struct FrameEvent {
    double time = 0;  // ms, the frame's clock reading
    std::int64_t frame = 0;
};

enum class SystemEventType { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };

struct SystemEvent {
    SystemEventType type;
    // "applicationStart", "applicationSuspend", ... as the game names them.
    std::string name() const;
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
    std::string keyName;  // "back" for the back key; otherwise the key's own name
    KeyPhase phase = KeyPhase::Down;
};

}  // namespace plat
