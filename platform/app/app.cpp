/*
 * Runs the game one frame at a time: runFrame() raises the frame number, reads the clock once,
 * then works through events, hooks, timers, listeners and tweens in a fixed order. Timers,
 * enterFrame listeners and tweens share that one reading, so they agree on the time within a
 * frame. Callbacks pass through guard() or an error callback, and both lead to reportError(),
 * which builds the handler's report. The advance methods step a virtual clock and call runFrame()
 * after each step.
 */
#include "platform/app/app.h"

#include <cstdio>

namespace plat {

namespace {
App* gCurrent = nullptr;
}

std::string SystemEvent::name() const {
    switch (type) {
        case SystemEventType::ApplicationStart: return "applicationStart";
        case SystemEventType::ApplicationSuspend: return "applicationSuspend";
        case SystemEventType::ApplicationResume: return "applicationResume";
        case SystemEventType::ApplicationExit: return "applicationExit";
    }
    return "";
}

// The services read the time and frame through this object, so it must stay at one address. clock_
// is declared before them and therefore outlives them.
App::App(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      timers_([this] { return clock_->nowMs(); }, [this] { return frame_; }),
      tweens_([this] { return clock_->nowMs(); }),
      errorHandler_([](const UnhandledError& e) {
          std::fprintf(stderr, "unhandled error: %s\n%s", e.message.c_str(), e.trace.c_str());
      }) {}

App::~App() {
    // Destroying an App that is not the installed one leaves the installed one in place.
    if (gCurrent == this) gCurrent = nullptr;
}

App* App::current() { return gCurrent; }
void App::setCurrent(App* app) { gCurrent = app; }

ListenerList<std::function<void()>>& App::hooks(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return inputHooks_;
        case FramePhase::Network: return networkHooks_;
        case FramePhase::Physics: return physicsHooks_;
        case FramePhase::Render: return renderHooks_;
    }
    return renderHooks_;
}

ListenerId App::addFrameHook(FramePhase phase, std::function<void()> fn) {
    return hooks(phase).add([this, fn = std::move(fn)] { guard("frame hook", fn); });
}

ListenerId App::addKeyListener(std::function<bool(const KeyEvent&)> fn) { return keys_.add(guardedKey(std::move(fn))); }

ListenerId App::addModalKeyListener(std::function<bool(const KeyEvent&)> fn) {
    return modalKeys_.add(guardedKey(std::move(fn)));
}

std::function<bool(const KeyEvent&)> App::guardedKey(std::function<bool(const KeyEvent&)> fn) {
    return [this, fn = std::move(fn)](const KeyEvent& e) {
        // A listener that throws counts as not having consumed the key, so later listeners still
        // get it.
        bool consumed = false;
        guard("key listener", [&] { consumed = fn(e); });
        return consumed;
    };
}
bool App::removeFrameHook(FramePhase phase, ListenerId id) { return hooks(phase).remove(id); }

void App::reportError(std::exception_ptr error, const char* where) {
    UnhandledError report;
    try {
        std::rethrow_exception(error);
    } catch (const ScriptError& e) {
        report = {e.what(), e.trace()};
    } catch (const std::exception& e) {
        report = {e.what(), std::string("  in ") + where + "\n"};
    } catch (...) {
        report = {"unknown error", std::string("  in ") + where + "\n"};
    }
    // A failing handler must not take the loop down with it.
    try {
        errorHandler_(report);
    } catch (...) {
        std::fprintf(stderr, "error handler failed while reporting: %s\n", report.message.c_str());
    }
}

bool App::dispatchKey(const KeyEvent& event) {
    auto used = [](bool consumed) { return consumed; };
    // The || stops at the first success: a key consumed by a modal listener never reaches the
    // ordinary ones.
    return modalKeys_.dispatchUntil(used, event) || keys_.dispatchUntil(used, event);
}

bool App::deliverRawKey(const std::string& rawName, KeyPhase phase) {
    std::string name = rawName;
    // With the simulator on, "b" arrives as "back"; with it off it stays "b".
    if (rawName == "escape" || (simulator_ && rawName == "b")) name = "back";
    return dispatchKey({name, phase});
}

void App::dispatchSystemEvent(SystemEventType type) {
    SystemEvent event{type};
    system_.dispatch(event);
}

void App::runHooks(FramePhase phase) { hooks(phase).dispatch(); }

void App::runFrame() {
    ++frame_;
    double now = clock_->nowMs();
    auto onError = [this](const char* where) { return [this, where](std::exception_ptr e) { reportError(e, where); }; };

    // The queue is tested again after each event, so one posted by a listener during this loop is
    // still delivered in the same frame.
    while (!queuedSystem_.empty()) {
        auto type = queuedSystem_.front();
        queuedSystem_.pop_front();
        dispatchSystemEvent(type);
    }
    runHooks(FramePhase::Input);
    runHooks(FramePhase::Network);
    timers_.update(now, frame_, onError("timer"));
    FrameEvent event{now, frame_};
    // Listeners with dead owners are dropped before dispatch; one whose owner ends during the
    // dispatch stays listed until the next frame's sweep.
    enterFrame_.removeIf([](const OwnedCallback<FrameListener>& listener) { return !listener.owner.alive(); });
    enterFrame_.dispatchWith([&](OwnedCallback<FrameListener>& listener) {
        guard("enterFrame listener", [&] { listener.owner.run([&] { listener.fn(event); }); });
        return false;
    });
    runHooks(FramePhase::Physics);
    tweens_.update(now, onError("tween"));
    runHooks(FramePhase::Render);
}

void App::advanceFrames(int n) {
    // With a real clock the cast gives null and the check below fails before any frame runs.
    auto* clock = dynamic_cast<VirtualClock*>(clock_.get());
    check(clock != nullptr, "advanceFrames needs the virtual clock");
    for (int i = 0; i < n; ++i) {
        clock->advanceOneFrame();
        runFrame();
    }
}

void App::advanceMs(double ms) {
    auto* clock = dynamic_cast<VirtualClock*>(clock_.get());
    check(clock != nullptr, "advanceMs needs the virtual clock");
    double target = clock->nowMs() + ms;
    // Only whole frames run, so the time can pass the target: 20 ms takes two frames, about 33.3
    // ms. The small tolerance keeps rounding from adding a frame, so 50 ms takes three and not
    // four.
    while (clock->nowMs() < target - 1e-6) {
        clock->advanceOneFrame();
        runFrame();
    }
}

}  // namespace plat
