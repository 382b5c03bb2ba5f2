#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, and the input pump
// that turns SDL events into the loop's key and system events.

#include <memory>
#include <string>

namespace plat {

class App;

class Window {
public:
    // Throws std::runtime_error with SDL's reason when no window can be made
    // (no display, no GL).
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers pending SDL events to the app (keys, quit, suspend/resume).
    void pumpEvents(App& app);
    // Clears to black and presents.
    void present();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
