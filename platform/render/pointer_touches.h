#pragma once
// The window's pointer events as the game's touches: the left mouse button is
// touch 0 and each finger on a touch screen a touch of its own, numbered from
// 1 while it is down. The events SDL makes up from the other kind (mouse
// events from a finger, touch events from the mouse) are dropped, so each
// press arrives once. Window points and the fingers' 0..1 places both go
// through the letterbox to content points.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/display/geometry.h"
#include "platform/display/touch.h"

union SDL_Event;

namespace plat {

class PointerTouches {
public:
    struct Touch {
        TouchPhase phase;
        Point at;  // content points
        int id;
    };

    // The touch one event stands for, if any, in a window of that size (window points).
    std::optional<Touch> fromEvent(const SDL_Event& event, int windowWidth, int windowHeight);

    static constexpr int kMouseTouch = 0;

private:
    std::optional<Touch> fromFinger(const SDL_Event& event, int windowWidth, int windowHeight);

    // Fingers down, by touch device and finger, with the touch id each got.
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
};

}  // namespace plat
