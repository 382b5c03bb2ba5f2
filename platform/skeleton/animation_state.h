#pragma once
// Plays one animation at a time on a single track: set by name with a loop
// flag, switched at once (no mixing), advanced by elapsed seconds times the
// time scale, applied to a skeleton. Reports each event key the time passes
// and each completion: the end of a one-shot animation, or the end of every
// cycle of a looping one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/animation.h"

namespace plat::skel {

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {}

    // From the animation's start. Throws SkeletonError for a name the data lacks.
    void setAnimation(const std::string& name, bool loop);
    void clear();

    const Animation* animation() const { return animation_; }
    bool loop() const { return loop_; }
    // Seconds since the animation was set (not wrapped by loops).
    double time() const { return time_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale; }

    void update(double deltaSeconds) { time_ += deltaSeconds * timeScale_; }
    // Poses the skeleton, then reports events and completions. A callback may
    // set another animation; what is left of this step is then dropped.
    void apply(Skeleton& skeleton);

    // Called with how many cycles have completed so far.
    std::function<void(int loopCount)> onComplete;
    std::function<void(const Event& event)> onEvent;

private:
    std::shared_ptr<SkeletonData> data_;
    const Animation* animation_ = nullptr;
    bool loop_ = false;
    double time_ = 0, lastTime_ = -1, timeScale_ = 1;
    std::uint64_t serial_ = 0;  // changes with every setAnimation, so callbacks can tell
    std::vector<Event> events_;
};

}  // namespace plat::skel
