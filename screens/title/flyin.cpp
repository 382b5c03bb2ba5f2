/*
 * Moves a display object along a curve worked out beforehand as a list of points. Each tween's
 * completion starts the next, so one tween at most is in flight and cancelling it ends the whole
 * walk.
 */
#include "screens/title/flyin.h"

namespace ov {

CurvePoint QuadraticCurve::at(double t) const {
    const double u = 1 - t;
    return {u * u * start.x + 2 * u * t * control.x + t * t * end.x,
            u * u * start.y + 2 * u * t * control.y + t * t * end.y};
}

std::vector<CurvePoint> FlyIn::points(const QuadraticCurve& curve) {
    std::vector<CurvePoint> out;
    // Keep the repeated adding: computing 0.01 + n * 0.018 instead could let in an extra point at
    // t = 1.
    for (double t = kFirstT; t <= 1; t += kStepT) out.push_back(curve.at(t));
    return out;
}

FlyIn::FlyIn(plat::TweenService& tweens, std::shared_ptr<plat::DisplayObject> target, const QuadraticCurve& curve,
             std::string tag)
    : tweens_(tweens),
      target_(target),
      points_(points(curve)),
      tag_(std::move(tag)) {}

void FlyIn::start() {
    // Without this a restart would leave two chains moving the same target.
    cancel();
    next_ = 0;
    auto target = target_.lock();
    if (!target || points_.empty()) return;
    target->setPosition(points_[0].x, points_[0].y);
    next_ = 1;
    step();
}

void FlyIn::cancel() { tweens_.cancel(tween_); }

void FlyIn::step() {
    if (next_ >= points_.size()) return;
    // The index moves on before the tween starts, so the completion finds the following point.
    const CurvePoint& to = points_[next_++];
    plat::TweenParams params;
    params.values = {{plat::TweenProperty::X, to.x}, {plat::TweenProperty::Y, to.y}};
    params.time = kStepMs;
    params.tag = tag_;
    // The fly-in is owned by the title; a cancelled tween never completes.
    params.onComplete = [this] { step(); };
    tween_ = tweens_.to(scope_, target_, params);
}

}  // namespace ov
