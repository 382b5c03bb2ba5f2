/*
 * Opens an SDL window with its GL context, then drains SDL's event queue into the app whenever
 * pumpEvents runs. An event passes three stages: trackpad fingers are dropped, PointerTouches may
 * claim it as a touch, and what is left goes through a switch to keys, text and system events. The
 * constructor leaves its context current on the calling thread, and drawing and swap() rely on
 * that.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/app/app.h"
#include "platform/input/input.h"
#include "platform/render/driver_allocations.h"
#include "platform/render/pointer_touches.h"

namespace plat {

// The touch tracker lives here rather than in pumpEvents, so its state carries over from one pump
// to the next.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    PointerTouches touches;
};

Window::Window(const std::string& title, int width, int height) : impl_(std::make_unique<Impl>()) {
    DriverAllocations driver;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        // ~Window does not run when the constructor throws, so the window is destroyed by hand.
        SDL_DestroyWindow(impl_->window);
        throw std::runtime_error(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    }
    // Makes swap() wait for the display's refresh. It acts on the current context, so it has to
    // follow SDL_GL_CreateContext.
    SDL_GL_SetSwapInterval(1);
}

Window::~Window() {
    // The context goes before the window it was made for, and the video subsystem last.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {

// A trackpad's fingers are no places on the window: its cursor is the mouse.
bool fromTrackpad(const SDL_Event& event) {
    // The type is checked first because event is a union: tfinger holds meaningful data for finger
    // events alone.
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) return false;
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.tfinger.touchId);
    return device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

void Window::pumpEvents(App& app, Input* input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (fromTrackpad(event)) continue;
        int width = 0, height = 0;
        // Asked again for every event, so touches after a resize use the new size. These are
        // window units, not the pixels of drawableSize().
        SDL_GetWindowSize(impl_->window, &width, &height);
        if (auto touch = impl_->touches.fromEvent(event, width, height)) {
            if (input) {
                app.guard("touch listener", [&] { input->touch(touch->phase, touch->at.x, touch->at.y, touch->id); });
            }
            // A touch ends here even when no input was given, so it does not reach the switch.
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                // The exit event goes out before the loop is asked to stop. Events still queued
                // behind it are delivered as well.
                app.dispatchSystemEvent(SystemEventType::ApplicationExit);
                app.requestExit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Holding a key gives one Down and one Up, because the repeats between them are
                // dropped.
                if (event.key.repeat) break;
                std::string name = SDL_GetKeyName(event.key.keysym.sym);
                // Key names reach the app in lower case: SDL's "Left Shift" becomes "left shift".
                // The cast to unsigned char is needed because std::tolower is undefined for
                // negative values, which bytes of a non-ASCII name can be.
                for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                app.deliverRawKey(name, event.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up);
                break;
            }
            case SDL_TEXTINPUT:
                app.dispatchText(event.text.text);  // a focused text field takes it
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    app.dispatchSystemEvent(SystemEventType::ApplicationSuspend);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    app.dispatchSystemEvent(SystemEventType::ApplicationResume);
                }
                break;
            default: break;
        }
    }
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

void Window::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(impl_->window, &width, &height); }

}  // namespace plat
