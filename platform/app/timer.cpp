#include "platform/app/timer.h"

#include <algorithm>

#include "platform/app/recycling_allocator.h"

namespace plat {

struct TimerState {
    explicit TimerState(const Owner& o) : owner(o) {}
    TimerService* service = nullptr;
    TimerFn fn;
    Owner owner;
    double delay = 0;
    double due = 0;
    double remainingWhenPaused = 0;
    int iterations = 1;  // <= 0: forever
    int count = 0;
    std::int64_t createdFrame = 0;
    std::uint64_t serial = 0;
    bool paused = false;
    bool done = false;
};

namespace {
constexpr double kEpsilonMs = 1e-6;
}

TimerService::TimerService(std::function<double()> clock, std::function<std::int64_t()> frame)
    : clock_(std::move(clock)),
      frame_(std::move(frame)) {}

TimerService::~TimerService() {
    for (auto& t : timers_) t->done = true;
}

TimerHandle TimerService::performWithDelay(const Owner& owner, double delayMs, TimerFn fn, int iterations) {
    auto state = std::allocate_shared<TimerState>(RecyclingAllocator<TimerState>(), owner);
    state->service = this;
    state->fn = std::move(fn);
    state->delay = std::max(0.0, delayMs);
    state->due = clock_() + state->delay;
    state->iterations = iterations;
    state->createdFrame = frame_();
    state->serial = nextSerial_++;
    timers_.push_back(state);
    return owner.adopt(TimerHandle(state));
}

void TimerService::update(double nowMs, std::int64_t frame, const std::function<void(std::exception_ptr)>& onError) {
    // Snapshot: timers created by callbacks wait for the next frame anyway.
    // Its buffer is kept from frame to frame (taken while in use, so an
    // update run from inside a callback makes its own).
    static thread_local std::vector<std::shared_ptr<TimerState>> spare;
    std::vector<std::shared_ptr<TimerState>> due = std::move(spare);
    due.clear();
    for (auto& t : timers_) {
        if (!t->owner.alive()) t->done = true;
        if (!t->done && !t->paused && t->createdFrame < frame && t->due <= nowMs + kEpsilonMs) due.push_back(t);
    }
    // Serials are unique, so this order is total and a plain sort keeps it (stable_sort allocates).
    std::sort(due.begin(), due.end(),
              [](const auto& a, const auto& b) { return a->due != b->due ? a->due < b->due : a->serial < b->serial; });
    for (auto& t : due) {
        if (t->done || t->paused) continue;  // cancelled or paused by an earlier callback, or its owner gone
        ++t->count;
        bool last = t->iterations > 0 && t->count >= t->iterations;
        if (last) {
            t->done = true;
        } else {
            t->due += t->delay;
        }
        TimerEvent event{nowMs, t->count};
        try {
            if (!t->owner.run([&] { t->fn(event); })) t->done = true;
        } catch (...) {
            onError(std::current_exception());
        }
    }
    due.clear();
    spare = std::move(due);
    std::erase_if(timers_, [](const auto& t) { return t->done; });
}

std::size_t TimerService::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->done && t->owner.alive(); }));
}

void TimerHandle::cancel() {
    // The callback itself is released when the service drops the timer, so a
    // timer may cancel itself from inside its own callback.
    if (auto s = state_.lock()) s->done = true;
}

double TimerHandle::pause() {
    auto s = state_.lock();
    if (!s || s->done || s->paused) return 0;
    s->paused = true;
    s->remainingWhenPaused = std::max(0.0, s->due - s->service->clock_());
    return s->remainingWhenPaused;
}

void TimerHandle::resume() {
    auto s = state_.lock();
    if (!s || s->done || !s->paused) return;
    s->paused = false;
    s->due = s->service->clock_() + s->remainingWhenPaused;
}

bool TimerHandle::isActive() const {
    auto s = state_.lock();
    return s && !s->done && s->owner.alive();
}

bool TimerHandle::isPaused() const { return isActive() && state_.lock()->paused; }

TimerHandle TimerBag::add(TimerHandle handle) {
    std::erase_if(handles_, [](const TimerHandle& h) { return !h.isActive(); });
    handles_.push_back(handle);
    return handle;
}

void TimerBag::cancelAll() {
    for (auto& h : handles_) h.cancel();
    handles_.clear();
}

void TimerBag::pauseAll() {
    for (auto& h : handles_) h.pause();
}

void TimerBag::resumeAll() {
    for (auto& h : handles_) h.resume();
}

}  // namespace plat
