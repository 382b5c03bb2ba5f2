#pragma once
// The frame loop. One thread; every frame runs, in order:
//   1 input and system events, 2 network completions, 3 due timers,
//   4 enterFrame listeners, 5 physics step and its contact reports,
//   6 tweens, 7 render.
// Platform modules plug into the phases they own (input, network, physics,
// render) through frame hooks. Exceptions from any callback go to the
// unhandled-error handler and the loop goes on.

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/clock.h"
#include "platform/app/error.h"
#include "platform/app/events.h"
#include "platform/app/inline_function.h"
#include "platform/app/listeners.h"
#include "platform/app/owner.h"
#include "platform/app/timer.h"
#include "platform/app/tween.h"

namespace plat {

enum class FramePhase { Input, Network, Physics, Render };

class App {
public:
    explicit App(std::unique_ptr<Clock> clock);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The installed instance (the game's one loop); null when none.
    static App* current();
    static void setCurrent(App* app);

    const Clock& clock() const { return *clock_; }
    // Milliseconds since start (the game's getTimer()).
    double getTimer() const { return clock_->nowMs(); }
    std::int64_t frameNumber() const { return frame_; }

    // The owner of work that is the game's own, not any object's (quitting
    // after a farewell, say): it ends with the loop.
    const LifeToken& lifetime() const { return lifetime_; }

    TimerService& timers() { return timers_; }
    TweenService& tweens() { return tweens_; }
    TimerHandle performWithDelay(const Owner& owner, double ms, TimerFn fn, int iterations = 1) {
        return timers_.performWithDelay(owner, ms, std::move(fn), iterations);
    }

    // Sprites join and leave these all the time, so they hold their callable
    // inline; each call is guarded when the frame dispatches. A listener
    // whose owner is gone is never called again and leaves the list.
    using FrameListener = InlineFunction<void(const FrameEvent&)>;
    ListenerId addEnterFrame(const Owner& owner, FrameListener fn) { return enterFrame_.add({owner, std::move(fn)}); }
    bool removeEnterFrame(ListenerId id) { return enterFrame_.remove(id); }

    ListenerId addSystemListener(std::function<void(const SystemEvent&)> fn) {
        return system_.add(guarded<const SystemEvent&>("system event listener", std::move(fn)));
    }
    bool removeSystemListener(ListenerId id) { return system_.remove(id); }

    // Key listeners return true to consume the key; later listeners then don't see it.
    ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
    bool removeKeyListener(ListenerId id) { return keys_.remove(id); }
    // Modal listeners (an alert on screen) see keys before all the others.
    ListenerId addModalKeyListener(std::function<bool(const KeyEvent&)> fn);
    bool removeModalKeyListener(ListenerId id) { return modalKeys_.remove(id); }

    // Typed text (UTF-8, after the keyboard layout and any input method).
    ListenerId addTextListener(std::function<void(const std::string&)> fn) {
        return text_.add(guarded<const std::string&>("text listener", std::move(fn)));
    }
    bool removeTextListener(ListenerId id) { return text_.remove(id); }
    void dispatchText(const std::string& text) { text_.dispatch(text); }

    ListenerId addFrameHook(FramePhase phase, std::function<void()> fn);
    bool removeFrameHook(FramePhase phase, ListenerId id);

    // Delivers an event now (the input phase calls these); returns whether a
    // listener consumed the key.
    bool dispatchKey(const KeyEvent& event);
    void dispatchSystemEvent(SystemEventType type);
    // Maps a raw key ("escape", "b", ...) to the game's name and delivers it:
    // Escape is the back key, and so is "b" when the simulator switch is on.
    bool deliverRawKey(const std::string& rawName, KeyPhase phase);
    void setSimulator(bool on) { simulator_ = on; }
    bool simulator() const { return simulator_; }

    // Queues an event for the next input phase (from outside a frame).
    void postSystemEvent(SystemEventType type) { queuedSystem_.push_back(type); }

    void runFrame();
    // Virtual clock only: run n frames of 1/60 s each.
    void advanceFrames(int n);
    // Virtual clock only: run frames until ms more milliseconds have passed.
    void advanceMs(double ms);

    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    void reportError(std::exception_ptr error, const char* where);
    // Runs fn, sending anything it throws to the error handler.
    template <typename Fn>
    void guard(const char* where, Fn&& fn) {
        try {
            fn();
        } catch (...) {
            reportError(std::current_exception(), where);
        }
    }

    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

private:
    // Wraps a listener so one that throws does not keep the others from running.
    template <typename Arg>
    std::function<void(Arg)> guarded(const char* where, std::function<void(Arg)> fn) {
        return [this, where, fn = std::move(fn)](Arg arg) { guard(where, [&] { fn(arg); }); };
    }
    std::function<bool(const KeyEvent&)> guardedKey(std::function<bool(const KeyEvent&)> fn);
    ListenerList<std::function<void()>>& hooks(FramePhase phase);
    void runHooks(FramePhase phase);

    std::unique_ptr<Clock> clock_;
    std::int64_t frame_ = 0;
    TimerService timers_;
    TweenService tweens_;
    ListenerList<OwnedCallback<FrameListener>> enterFrame_;
    LifeToken lifetime_;
    ListenerList<std::function<void(const SystemEvent&)>> system_;
    ListenerList<std::function<bool(const KeyEvent&)>> keys_, modalKeys_;
    ListenerList<std::function<void(const std::string&)>> text_;
    ListenerList<std::function<void()>> inputHooks_, networkHooks_, physicsHooks_, renderHooks_;
    std::deque<SystemEventType> queuedSystem_;
    ErrorHandler errorHandler_;
    bool simulator_ = false;
    bool exitRequested_ = false;
};

}  // namespace plat
