#pragma once
// The title buttons' fly-in: a quadratic Bezier curve walked in fixed steps
// of its parameter, one tiny tween a step, so a button moves one point a frame.

#include <functional>
#include <memory>
#include <vector>

#include "platform/app/owner_scope.h"
#include "platform/app/tween.h"
#include "platform/display/node.h"

namespace ov {

struct CurvePoint {
    double x = 0, y = 0;
};

struct QuadraticCurve {
    CurvePoint start, control, end;
    CurvePoint at(double t) const;
};

class FlyIn {
public:
    static constexpr double kFirstT = 0.01;
    static constexpr double kStepT = 0.018;
    static constexpr double kStepMs = 0.001;

    // The points a button passes, in order: the parameter starts at 0.01 and
    // grows by 0.018 while it stays at or below 1 (added up as the game
    // always has, so the last point is the one for about 0.982).
    static std::vector<CurvePoint> points(const QuadraticCurve& curve);

    FlyIn(plat::TweenService& tweens, std::shared_ptr<plat::DisplayObject> target, const QuadraticCurve& curve,
          std::string tag);
    ~FlyIn() { cancel(); }
    FlyIn(const FlyIn&) = delete;
    FlyIn& operator=(const FlyIn&) = delete;

    // Jumps to the first point and tweens on from there.
    void start();
    void cancel();
    bool running() const { return tween_.isActive(); }
    std::size_t stepsDone() const { return next_; }

private:
    void step();

    plat::TweenService& tweens_;
    std::weak_ptr<plat::DisplayObject> target_;
    std::vector<CurvePoint> points_;
    std::string tag_;
    std::size_t next_ = 0;
    plat::TweenHandle tween_;
    plat::OwnerScope scope_;
};

}  // namespace ov
