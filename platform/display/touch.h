#pragma once
// Touch and tap events as display objects receive them. Coordinates are in
// content (stage) points.

#include <functional>
#include <string>

namespace plat {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// "began", "moved", "ended", "cancelled".
const char* touchPhaseName(TouchPhase phase);

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;
    double xStart = 0, yStart = 0;
    int id = 0;
    double time = 0;  // ms on the app's clock
    DisplayObject* target = nullptr;  // the object being told
};

struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

// Listeners return true to consume the event: objects behind don't see it.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;

}  // namespace plat
