#include "platform/skeleton/curve.h"

#include <algorithm>
#include <cmath>

namespace plat::skel {

namespace {

// One coordinate of the curve at parameter t: 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3.
double bezierAt(double t, double p1, double p2) {
    double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double bezierSlope(double t, double p1, double p2) {
    double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

}  // namespace

Curve Curve::stepped() {
    Curve curve;
    curve.kind_ = Kind::Stepped;
    return curve;
}

Curve Curve::bezier(double cx1, double cy1, double cx2, double cy2) {
    Curve curve;
    curve.kind_ = Kind::Bezier;
    // The time axis must not run backwards, or a time would have two values.
    curve.cx1_ = std::clamp(cx1, 0.0, 1.0);
    curve.cy1_ = cy1;
    curve.cx2_ = std::clamp(cx2, 0.0, 1.0);
    curve.cy2_ = cy2;
    return curve;
}

double Curve::apply(double percent) const {
    switch (kind_) {
        case Kind::Linear: return percent;
        case Kind::Stepped: return 0;
        case Kind::Bezier: break;
    }
    // Find t with x(t) = percent: Newton steps, bisection where the slope is flat.
    double low = 0, high = 1, t = percent;
    for (int i = 0; i < 12; ++i) {
        double error = bezierAt(t, cx1_, cx2_) - percent;
        if (std::abs(error) < 1e-9) break;
        if (error > 0) high = t;
        else low = t;
        double slope = bezierSlope(t, cx1_, cx2_);
        double next = slope > 1e-6 ? t - error / slope : (low + high) / 2;
        t = (next <= low || next >= high) ? (low + high) / 2 : next;
    }
    return bezierAt(t, cy1_, cy2_);
}

}  // namespace plat::skel
