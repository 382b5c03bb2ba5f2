// The window's pointer events as touches: the mouse is touch 0, fingers get
// ids of their own, made-up events of the other kind are dropped, and every
// place goes through the letterbox.
#include "platform/render/pointer_touches.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

namespace plat {
namespace {

// The button argument does double duty. For a press or release it is the button that changed,
// while for motion it becomes the mask of buttons held, so 0 makes a hover. The zero is tested
// first because SDL_BUTTON(0) would shift by a negative count.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = button ? SDL_BUTTON(button) : 0;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger places as fractions of the window, 0 to 1, not as points. The device has a
// default but can be set, because a finger number is unique on one touch device and not across
// several.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// "phase id x,y", or "none".
std::string text(const std::optional<PointerTouches::Touch>& touch) {
    if (!touch) return "none";
    // Rounded to the nearest whole point, since a fraction such as 0.3f is not exact: 0.3f of 960
    // may come out slightly off 288.
    return std::string(touchPhaseName(touch->phase)) + " " + std::to_string(touch->id) + " " +
           std::to_string(int(std::lround(touch->at.x))) + "," + std::to_string(int(std::lround(touch->at.y)));
}

TEST(PointerTouches, FingersGetIdsOfTheirOwnBesideTheMouse) {
    PointerTouches touches;
    // The steps share one tracker, so their order matters: which id a finger gets depends on who
    // is still down. The window is as large as the content, so 0.25, 0.75 is simply 240,480.
    const std::pair<SDL_Event, const char*> steps[] = {
        {mouse(SDL_MOUSEBUTTONDOWN, 100, 200), "began 0 100,200"},
        {finger(SDL_FINGERDOWN, 900001, 0.5f, 0.5f), "began 1 480,320"},
        {finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f), "began 2 240,480"},
        {finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f), "none"},  // already down
        {finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f, 8), "began 3 96,64"},  // the same finger number on another screen
        {finger(SDL_FINGERMOTION, 42, 0.3f, 0.75f), "moved 2 288,480"},
        {mouse(SDL_MOUSEMOTION, 110, 200), "moved 0 110,200"},
        {finger(SDL_FINGERUP, 900001, 0.5f, 0.5f), "ended 1 480,320"},
        {finger(SDL_FINGERMOTION, 900001, 0.5f, 0.5f), "none"},  // lifted
        {finger(SDL_FINGERDOWN, 5, 1.0f, 1.0f), "began 1 960,640"},  // the lowest free id again
        {finger(SDL_FINGERUP, 77, 0.5f, 0.5f), "none"},  // never pressed
        {mouse(SDL_MOUSEBUTTONUP, 110, 200), "ended 0 110,200"},
        {finger(SDL_FINGERUP, 42, 0.3f, 0.75f), "ended 2 288,480"},
    };
    int step = 0;
    for (const auto& [event, expected] : steps) EXPECT_EQ(text(touches.fromEvent(event, 960, 640)), expected) << ++step;
}

TEST(PointerTouches, EventsSdlMakesUpFromTheOtherKindAreDropped) {
    PointerTouches touches;
    // A press let through by mistake would also make the later motion or release of the same
    // pointer show up, as all of these go to one tracker.
    const SDL_Event dropped[] = {
        mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
        mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID),
        mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
        finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
        mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
        mouse(SDL_MOUSEMOTION, 10, 10, 0, 0),  // hovering
    };
    for (const SDL_Event& event : dropped) EXPECT_EQ(text(touches.fromEvent(event, 960, 640)), "none");
}

TEST(PointerTouches, FingersAndTheMouseMeetTheContentThroughTheSameLetterbox) {
    // One place in both units: on a window 1280 wide, the fraction 0.125 and the point 160 are the
    // same column.
    struct Case {
        int width, height;
        float fx, fy;  // the finger, 0..1 of the window
        int mx, my;  // the mouse on the same place, window points
        const char* content;
    };
    // The scale is the smaller of width / 960 and height / 640. For 1920x1280 it is 2, so 480,640
    // becomes 240,320. For 960x1000 it is 1, which leaves 360 points of height, a bar of 180 above
    // and below.
    const Case cases[] = {
        {960, 640, 0.5f, 0.5f, 480, 320, "480,320"},
        {1920, 1280, 0.25f, 0.5f, 480, 640, "240,320"},
        {1280, 640, 0.125f, 0.0f, 160, 0, "0,0"},  // bars left and right, 160 each
        {1280, 640, 0.875f, 1.0f, 1120, 640, "960,640"},
        {960, 1000, 0.0f, 0.18f, 0, 180, "0,0"},  // bars above and below
        {480, 320, 0.5f, 0.5f, 240, 160, "480,320"},
    };
    for (const Case& c : cases) {
        // A fresh tracker for each window size, or finger 3 would still be down from the case
        // before and its press would give "none".
        PointerTouches touches;
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(text(touches.fromEvent(finger(SDL_FINGERDOWN, 3, c.fx, c.fy), c.width, c.height)),
                  std::string("began 1 ") + c.content)
            << size;
        EXPECT_EQ(text(touches.fromEvent(mouse(SDL_MOUSEBUTTONDOWN, c.mx, c.my), c.width, c.height)),
                  std::string("began 0 ") + c.content)
            << size;
    }
}

}  // namespace
}  // namespace plat
