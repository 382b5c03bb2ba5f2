#pragma once
// Property tweens (transition.to / transition.from). Targets are held weakly:
// a tween whose target or owner is gone ends quietly, without onComplete.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app/easing.h"
#include "platform/app/inline_function.h"
#include "platform/app/owner.h"

namespace plat {

enum class TweenProperty {
    X,
    Y,
    Alpha,
    XScale,
    YScale,
    Rotation,
    FilterIntensity,
    MaskX,
    MaskY,
    MaskXScale,
    MaskYScale,
    MaskRotation,
};

// Anything a tween can drive. Display objects implement it.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual double tweenGet(TweenProperty property) const = 0;
    virtual void tweenSet(TweenProperty property, double value) = 0;
};

inline constexpr std::size_t kTweenPropertyCount = static_cast<std::size_t>(TweenProperty::MaskRotation) + 1;

// The properties a tween drives and their values, kept in property order as
// a map would, but inside the params: hits start tweens all through a battle.
class TweenValues {
public:
    using Entry = std::pair<TweenProperty, double>;

    TweenValues() = default;
    // As with a map, the first of two entries for one property stays.
    TweenValues(std::initializer_list<Entry> entries) {
        for (const auto& [property, value] : entries) {
            if (!find(property)) (*this)[property] = value;
        }
    }

    double& operator[](TweenProperty property) {
        if (double* value = find(property)) return *value;
        Entry* at = std::find_if(begin(), end(), [&](const Entry& e) { return e.first > property; });
        std::move_backward(at, end(), end() + 1);
        *at = {property, 0};
        ++size_;
        return at->second;
    }

    double* find(TweenProperty property) {
        for (auto& [p, value] : *this) {
            if (p == property) return &value;
        }
        return nullptr;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Entry* begin() { return entries_.data(); }
    Entry* end() { return entries_.data() + size_; }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + size_; }

private:
    std::array<Entry, kTweenPropertyCount> entries_{};
    std::size_t size_ = 0;
};

struct TweenParams {
    static constexpr double kDefaultTime = 500;

    TweenValues values;
    double time = kDefaultTime;
    double delay = 0;
    Easing easing = Easing::Linear;
    int iterations = 1;  // 0 or -1: forever; each repeat starts again from the start values
    std::string tag;
    InlineFunction<void()> onComplete;
    InlineFunction<void()> onRepeat;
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

    TweenHandle to(const Owner& owner, std::weak_ptr<Tweenable> target, TweenParams params);
    // Sets the target to params.values now and tweens back to its current values.
    TweenHandle from(const Owner& owner, std::weak_ptr<Tweenable> target, TweenParams params);

    // Cancelled tweens never call onComplete.
    void cancel(const TweenHandle& handle);
    void cancelTag(std::string_view tag);
    void cancelTarget(const std::weak_ptr<Tweenable>& target);
    void cancelAll();

    void pause(const TweenHandle& handle);
    void pauseTag(std::string_view tag);
    void pauseTarget(const std::weak_ptr<Tweenable>& target);
    // Pauses only the tweens that exist now; tweens made later run.
    void pauseAll();

    void resume(const TweenHandle& handle);
    void resumeTag(std::string_view tag);
    void resumeTarget(const std::weak_ptr<Tweenable>& target);
    void resumeAll();

    void update(double nowMs, const std::function<void(std::exception_ptr)>& onError);
    std::size_t activeCount() const;

private:
    template <typename Pred, typename Op>
    void forEachMatching(Pred pred, Op op);
    TweenHandle start(const Owner& owner, std::weak_ptr<Tweenable> target, TweenParams params);
    static TweenParams startFromTarget(const std::weak_ptr<Tweenable>& target, TweenParams params);
    void pauseState(TweenState& s);
    void resumeState(TweenState& s);

    std::function<double()> clock_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace plat
