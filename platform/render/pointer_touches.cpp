/*
 * Turns one SDL event at a time into at most one touch in content points. Mouse events are judged
 * on their own, while finger events go through a table filled on press and emptied on release.
 * Events must therefore arrive in order with none left out, or a finger stays held and keeps its
 * id.
 */
#include "platform/render/pointer_touches.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/letterbox.h"
#include "platform/render/window.h"

namespace plat {

namespace {

Point toContent(double x, double y, int windowWidth, int windowHeight) {
    // Nothing is clamped: a point on the bars gives a place outside the content area, such as a
    // negative x.
    return Letterbox::fit(windowWidth, windowHeight, Window::kContentWidth, Window::kContentHeight).toContent({x, y});
}

}  // namespace

std::optional<PointerTouches::Touch> PointerTouches::fromEvent(const SDL_Event& event, int windowWidth,
                                                               int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Touch{event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                         toContent(event.button.x, event.button.y, windowWidth, windowHeight), kMouseTouch};
        case SDL_MOUSEMOTION:
            // Motion without the left button held is hovering, which has no touch to move.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK))
                return std::nullopt;
            return Touch{TouchPhase::Moved, toContent(event.motion.x, event.motion.y, windowWidth, windowHeight),
                         kMouseTouch};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return fromFinger(event, windowWidth, windowHeight);
        default: return std::nullopt;
    }
}

std::optional<PointerTouches::Touch> PointerTouches::fromFinger(const SDL_Event& event, int windowWidth,
                                                                int windowHeight) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    const auto key = std::make_pair(std::int64_t{finger.touchId}, std::int64_t{finger.fingerId});
    // Fractions become window points first: 0.5 across a window 800 wide is 400.
    const Point at = toContent(finger.x * windowWidth, finger.y * windowHeight, windowWidth, windowHeight);
    auto it = fingers_.find(key);
    if (event.type == SDL_FINGERDOWN) {
        // A repeated press of a held finger is dropped, so the finger keeps its first id.
        if (it != fingers_.end()) return std::nullopt;
        // The lowest id no finger holds, so ids stay small.
        int id = kMouseTouch + 1;
        // With ids 1 and 3 held, the search stops at 2.
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& held) { return held.second == id; }))
            ++id;
        fingers_.emplace(key, id);
        return Touch{TouchPhase::Began, at, id};
    }
    if (it == fingers_.end()) return std::nullopt;  // a finger whose press we never saw
    const int id = it->second;
    if (event.type == SDL_FINGERMOTION) return Touch{TouchPhase::Moved, at, id};
    // Frees the id for the next press; it was copied above because erasing ends the iterator.
    fingers_.erase(it);
    return Touch{TouchPhase::Ended, at, id};
}

}  // namespace plat
