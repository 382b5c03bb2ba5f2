#pragma once
// performWithDelay timers. A timer fires at most once per frame and never
// catches up within one frame; a timer created during frame N fires in frame
// N+1 at the earliest, so "1 ms later" means "next frame". Iterations 0 or -1
// repeat forever.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/inline_function.h"
#include "platform/app/owner.h"

namespace plat {

struct TimerEvent {
    double time = 0;  // frame time of the firing, ms
    int count = 0;  // how many times this timer has fired, this one included
};

class TimerService;
struct TimerState;

// A weak handle: it never keeps a timer alive, and every operation on a
// finished or cancelled timer, or one whose owner is gone, is a no-op.
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel();
    // Returns the remaining time in ms (0 when not running).
    double pause();
    void resume();
    bool isActive() const;
    bool isPaused() const;
    explicit operator bool() const { return isActive(); }

private:
    friend class TimerService;
    explicit TimerHandle(std::weak_ptr<TimerState> state) : state_(std::move(state)) {}
    std::weak_ptr<TimerState> state_;
};

using TimerFn = InlineFunction<void(const TimerEvent&)>;

class TimerService {
public:
    // `clock` returns the current time in ms; `frame` the current frame number.
    TimerService(std::function<double()> clock, std::function<std::int64_t()> frame);
    ~TimerService();

    // The timer is the owner's: it never fires once the owner is gone, and a
    // scope's end cancels it.
    TimerHandle performWithDelay(const Owner& owner, double delayMs, TimerFn fn, int iterations = 1);

    // Fires the due timers of this frame. Exceptions from callbacks go to
    // `onError` and the next timer still runs.
    void update(double nowMs, std::int64_t frame, const std::function<void(std::exception_ptr)>& onError);

    std::size_t activeCount() const;

private:
    friend class TimerHandle;
    std::function<double()> clock_;
    std::function<std::int64_t()> frame_;
    std::vector<std::shared_ptr<TimerState>> timers_;
    std::uint64_t nextSerial_ = 0;
};

// Owns a set of timers and cancels them when destroyed: the usual way for a
// game object to keep its timers from outliving it.
class TimerBag {
public:
    TimerBag() = default;
    TimerBag(const TimerBag&) = delete;
    TimerBag& operator=(const TimerBag&) = delete;
    ~TimerBag() { cancelAll(); }

    TimerHandle add(TimerHandle handle);
    void cancelAll();
    void pauseAll();
    void resumeAll();

private:
    std::vector<TimerHandle> handles_;
};

}  // namespace plat
