#pragma once
// Property tweens (transition.to / transition.from). Targets are held weakly:
// a tween whose target is gone ends quietly, without onComplete.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/easing.h"

namespace plat {

enum class TweenProperty {
    X, Y, Alpha, XScale, YScale, Rotation,
    FilterIntensity,
    MaskX, MaskY, MaskXScale, MaskYScale, MaskRotation,
};

// Anything a tween can drive. Display objects implement it.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual double tweenGet(TweenProperty property) const = 0;
    virtual void tweenSet(TweenProperty property, double value) = 0;
};

struct TweenParams {
    static constexpr double kDefaultTime = 500;

    std::map<TweenProperty, double> values;
    double time = kDefaultTime;
    double delay = 0;
    Easing easing = Easing::Linear;
    int iterations = 1;  // 0 or -1: forever; each repeat starts again from the start values
    std::string tag;
    std::function<void()> onComplete;
    std::function<void()> onRepeat;
};

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    bool isActive() const;
    bool isPaused() const;
    explicit operator bool() const { return isActive(); }

private:
    friend class TweenService;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}
    std::weak_ptr<TweenState> state_;
};

class TweenService {
public:
    explicit TweenService(std::function<double()> clock);
    ~TweenService();

    TweenHandle to(std::weak_ptr<Tweenable> target, TweenParams params);
    // Sets the target to params.values now and tweens back to its current values.
    TweenHandle from(std::weak_ptr<Tweenable> target, TweenParams params);

    // Cancelled tweens never call onComplete.
    void cancel(const TweenHandle& handle);
    void cancelTag(const std::string& tag);
    void cancelTarget(const std::weak_ptr<Tweenable>& target);
    void cancelAll();

    void pause(const TweenHandle& handle);
    void pauseTag(const std::string& tag);
    void pauseTarget(const std::weak_ptr<Tweenable>& target);
    // Pauses only the tweens that exist now; tweens made later run.
    void pauseAll();

    void resume(const TweenHandle& handle);
    void resumeTag(const std::string& tag);
    void resumeTarget(const std::weak_ptr<Tweenable>& target);
    void resumeAll();

    void update(double nowMs, const std::function<void(std::exception_ptr)>& onError);
    std::size_t activeCount() const;

private:
    template <typename Pred, typename Op>
    void forEachMatching(Pred pred, Op op);
    TweenHandle start(std::weak_ptr<Tweenable> target, TweenParams params);
    void pauseState(TweenState& s);
    void resumeState(TweenState& s);

    std::function<double()> clock_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace plat
