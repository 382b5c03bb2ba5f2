#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, and the input pump
// that turns SDL events into the loop's key and system events, and the mouse
// and the fingers of a touch screen into touches (PointerTouches; a
// trackpad's fingers are left out, its cursor is the mouse).

#include <memory>
#include <string>

namespace plat {

class App;
class Input;

class Window {
public:
    // Throws std::runtime_error with SDL's reason when no window can be made
    // (no display, no GL).
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers pending SDL events to the app (keys, quit, suspend/resume) and
    // the left mouse button (touch 0) and fingers (touches 1, 2, ...) to
    // input (when given).
    void pumpEvents(App& app, Input* input = nullptr);
    // Shows what was drawn into the window's framebuffer.
    void swap();
    // The framebuffer's size in pixels (larger than the window on high-DPI screens).
    void drawableSize(int& width, int& height) const;

    static constexpr double kContentWidth = 960, kContentHeight = 640;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
