/*
 * Drives numeric properties of weakly held targets from captured start values to end values over
 * time. Starting a tween appends a shared state to the service's list; update() then computes its
 * progress, writes the eased values and runs the callbacks. Cancelling only marks a state done,
 * and the next update() erases it, after which its handles expire. Start and pause times come from
 * the constructor's clock and are compared with the time passed to update(), so both must share
 * one time base.
 */
#include "platform/app/tween.h"

#include <algorithm>

#include "platform/app/recycling_allocator.h"

namespace plat {

struct TweenState {
    explicit TweenState(const Owner& o) : owner(o) {}
    Owner owner;
    std::weak_ptr<Tweenable> target;
    TweenParams params;
    TweenValues startValues;
    double startTime = 0;  // when the current iteration's delay began
    // Meaningful only while paused is set; resumeState() uses it to work out the length of the
    // pause.
    double pausedAt = 0;
    int completedIterations = 0;
    bool started = false;  // start values captured (after the delay)
    bool paused = false;
    bool done = false;
};

namespace {

bool ownerGone(const TweenState& s) { return !s.owner.alive(); }

// Compares ownership rather than pointers, so it still matches after the target has been
// destroyed, when lock() would give null for both.
bool sameTarget(const std::weak_ptr<Tweenable>& a, const std::weak_ptr<Tweenable>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

bool forever(int iterations) { return iterations <= 0; }

}  // namespace

bool TweenHandle::isActive() const {
    auto s = state_.lock();
    return s && !s->done && !ownerGone(*s);
}

bool TweenHandle::isPaused() const { return isActive() && state_.lock()->paused; }

TweenService::TweenService(std::function<double()> clock) : clock_(std::move(clock)) {}

TweenService::~TweenService() = default;

TweenHandle TweenService::start(const Owner& owner, std::weak_ptr<Tweenable> target, TweenParams params) {
    auto s = std::allocate_shared<TweenState>(RecyclingAllocator<TweenState>(), owner);
    s->target = std::move(target);
    s->params = std::move(params);
    // A negative time becomes 0, which update() treats as finished on the first frame after the
    // delay.
    s->params.time = std::max(0.0, s->params.time);
    s->startTime = clock_();
    tweens_.push_back(s);
    return TweenHandle(s);
}

TweenHandle TweenService::to(const Owner& owner, std::weak_ptr<Tweenable> target, TweenParams params) {
    return start(owner, std::move(target), std::move(params));
}

TweenHandle TweenService::from(const Owner& owner, std::weak_ptr<Tweenable> target, TweenParams params) {
    // Must come before start(), which moves the target away. With alpha at 1 and a requested 0,
    // the target is set to 0 now and the tween's end value becomes 1.
    params = startFromTarget(target, std::move(params));
    return start(owner, std::move(target), std::move(params));
}

TweenParams TweenService::startFromTarget(const std::weak_ptr<Tweenable>& target, TweenParams params) {
    if (auto t = target.lock()) {
        TweenValues current;
        for (auto& [prop, value] : params.values) {
            current[prop] = t->tweenGet(prop);
            t->tweenSet(prop, value);
        }
        params.values = std::move(current);
    }
    return params;
}

template <typename Pred, typename Op>
void TweenService::forEachMatching(Pred pred, Op op) {
    // The operations only mark tweens (update drops them), so the list stays put.
    for (auto& s : tweens_)
        if (!s->done && pred(*s)) op(*s);
}

void TweenService::cancel(const TweenHandle& handle) {
    if (auto s = handle.state_.lock()) s->done = true;
}

void TweenService::cancelTag(std::string_view tag) {
    forEachMatching([&](TweenState& s) { return s.params.tag == tag; }, [](TweenState& s) { s.done = true; });
}

void TweenService::cancelTarget(const std::weak_ptr<Tweenable>& target) {
    forEachMatching([&](TweenState& s) { return sameTarget(s.target, target); }, [](TweenState& s) { s.done = true; });
}

void TweenService::cancelAll() {
    for (auto& s : tweens_) s->done = true;
}

void TweenService::pauseState(TweenState& s) {
    if (s.paused) return;
    s.paused = true;
    s.pausedAt = clock_();
}

void TweenService::resumeState(TweenState& s) {
    if (!s.paused) return;
    s.paused = false;
    // Shifts the start by the length of the pause so that progress continues where it stopped.
    // Started at 1000, paused at 1200 and resumed at 1700, the start becomes 1500 and elapsed is
    // still 200. The paused check above keeps a second resume from shifting it again.
    s.startTime += clock_() - s.pausedAt;
}

void TweenService::pause(const TweenHandle& handle) {
    if (auto s = handle.state_.lock(); s && !s->done) pauseState(*s);
}

void TweenService::pauseTag(std::string_view tag) {
    forEachMatching([&](TweenState& s) { return s.params.tag == tag; }, [&](TweenState& s) { pauseState(s); });
}

void TweenService::pauseTarget(const std::weak_ptr<Tweenable>& target) {
    forEachMatching([&](TweenState& s) { return sameTarget(s.target, target); }, [&](TweenState& s) { pauseState(s); });
}

void TweenService::pauseAll() {
    forEachMatching([](TweenState&) { return true; }, [&](TweenState& s) { pauseState(s); });
}

void TweenService::resume(const TweenHandle& handle) {
    if (auto s = handle.state_.lock(); s && !s->done) resumeState(*s);
}

void TweenService::resumeTag(std::string_view tag) {
    forEachMatching([&](TweenState& s) { return s.params.tag == tag; }, [&](TweenState& s) { resumeState(s); });
}

void TweenService::resumeTarget(const std::weak_ptr<Tweenable>& target) {
    forEachMatching([&](TweenState& s) { return sameTarget(s.target, target); },
                    [&](TweenState& s) { resumeState(s); });
}

void TweenService::resumeAll() {
    forEachMatching([](TweenState&) { return true; }, [&](TweenState& s) { resumeState(s); });
}

void TweenService::update(double nowMs, const std::function<void(std::exception_ptr)>& onError) {
    // Tweens made by callbacks start with the next frame. The snapshot's
    // buffer is kept from frame to frame (taken while in use, so an update
    // run from inside a callback makes its own).
    static thread_local std::vector<std::shared_ptr<TweenState>> spare;
    std::vector<std::shared_ptr<TweenState>> snapshot = std::move(spare);
    // Callbacks may add to tweens_ and reallocate it, so the loop walks this copy, which also
    // keeps each state alive until the loop ends.
    snapshot.assign(tweens_.begin(), tweens_.end());
    for (auto& s : snapshot) {
        if (ownerGone(*s)) s->done = true;  // paused ones too: nothing resumes them now
        if (s->done || s->paused) continue;
        auto target = s->target.lock();
        if (!target) {
            s->done = true;
            continue;
        }
        // Negative while the delay runs: started at 1000 with a delay of 200, a frame at 1150
        // gives -50 and leaves the target untouched.
        double elapsed = nowMs - s->startTime - s->params.delay;
        if (elapsed < 0) continue;
        // Captured once, after the delay, so the tween begins from whatever the target holds by
        // then, and every repeat reuses the same values.
        if (!s->started) {
            for (auto& [prop, value] : s->params.values) s->startValues[prop] = target->tweenGet(prop);
            s->started = true;
        }
        // A zero time is handled apart because dividing by it could give NaN; otherwise progress
        // is capped at 1 when a frame overshoots.
        double t = s->params.time <= 0 ? 1.0 : std::min(1.0, elapsed / s->params.time);
        double k = ease(s->params.easing, t);
        for (auto& [prop, end] : s->params.values) {
            double begin = s->startValues[prop];
            // continuousLoop returns to the start, so land exactly there.
            double value = (t >= 1 && s->params.easing != Easing::ContinuousLoop) ? end : begin + (end - begin) * k;
            target->tweenSet(prop, value);
        }
        if (t < 1) continue;
        ++s->completedIterations;
        bool last = !forever(s->params.iterations) && s->completedIterations >= s->params.iterations;
        if (last) {
            // Set before onComplete runs, so the tween's handle already reports inactive inside
            // that callback.
            s->done = true;
        } else {
            // The next frame starts again from the start values; the delay applies once.
            s->startTime = nowMs - s->params.delay;
        }
        try {
            if (last) {
                // Moved out: onComplete runs once, and what it captured goes with it.
                if (auto onComplete = std::move(s->params.onComplete)) s->owner.run(onComplete);
            } else if (s->params.onRepeat) {
                // Run in place: the snapshot keeps the tween, so the callback too.
                s->owner.run(s->params.onRepeat);
            }
        } catch (...) {
            onError(std::current_exception());
        }
    }
    // Releases the shared states but keeps the capacity; otherwise the spare buffer would hold
    // finished tweens and their callbacks until the next update.
    snapshot.clear();
    spare = std::move(snapshot);
    std::erase_if(tweens_, [](const auto& s) { return s->done; });
}

// Paused tweens count too, and one whose target is gone counts until update() notices.
std::size_t TweenService::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->done && !ownerGone(*s); }));
}

}  // namespace plat
