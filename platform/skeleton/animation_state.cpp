/*
 * Plays the current animation onto a skeleton: apply() poses it first, then hands the collected
 * events and finished cycles to the callbacks. Each step covers the time from lastTime_ to time_,
 * and apply() moves lastTime_ up only at its end. A change of serial_ tells it that a callback set
 * or cleared the animation.
 */
#include "platform/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

namespace plat::skel {

void AnimationState::setAnimation(const std::string& name, bool loop) {
    const Animation* found = data_->findAnimation(name);
    if (!found) throw SkeletonError("skeleton " + data_->source + ": no animation \"" + name + "\"");
    animation_ = found;
    loop_ = loop;
    time_ = 0;
    lastTime_ = -1;
    ++serial_;
}

void AnimationState::clear() {
    animation_ = nullptr;
    ++serial_;
}

void AnimationState::apply(Skeleton& skeleton) {
    if (!animation_) return;
    double duration = animation_->duration();
    double time = time_, lastTime = lastTime_;
    double poseLastTime = lastTime;
    if (!loop_) {
        // A one-shot animation holds its end pose; nothing after it fires again.
        time = std::min(time, duration);
        poseLastTime = std::min(lastTime, duration);
    }
    events_.clear();
    animation_->apply(skeleton, poseLastTime, time, loop_, &events_);

    // On a change, return without touching lastTime_: setAnimation() has just set it to -1 for the
    // new animation.
    std::uint64_t serial = serial_;
    auto replaced = [&] { return serial_ != serial; };
    for (const auto& event : events_) {
        if (onEvent) onEvent(event);
        if (replaced()) return;
    }
    if (loop_) {
        if (duration > 0) {
            // With duration 2, lastTime 3 and time 6.5, before is 1 and after 3, so cycles 2 and 3
            // are reported.
            int before = lastTime < 0 ? 0 : static_cast<int>(std::floor(lastTime / duration));
            int after = static_cast<int>(std::floor(time / duration));
            for (int count = before + 1; count <= after; ++count) {
                if (onComplete) onComplete(count);
                if (replaced()) return;
            }
        }
    } else if (lastTime < duration && time >= duration) {
        if (onComplete) onComplete(1);
        if (replaced()) return;
    }
    lastTime_ = time_;
}

}  // namespace plat::skel
