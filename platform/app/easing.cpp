/*
 * Turns a curve and a progress value t into eased progress, and finds a curve by its name. Most
 * families are written once as an "in" curve running from 0 to 1, and outOf and inOutOf derive the
 * other two by reflection. Elastic and InOutBack have formulas of their own. Nothing here keeps
 * state, and ease does not clamp t, so InQuad at 2 gives 4.
 */
#include "platform/app/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace plat {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;

// Four parabolas that meet at height 1. Because n equals d * d, t = 1/d gives exactly 1; at 2/d
// the second piece gives 0.25 + 0.75 = 1, and at t = 1 the last gives 0.015625 + 0.984375 = 1.
// Changing one constant alone opens a jump between pieces.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double inElastic(double t, double period) {
    // The formula misses 0 slightly at the start (about -0.0005 for period 0.3), so both ends are
    // returned exactly.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter-period shift puts the sine at -1 when t reaches 1, so the negated product ends at
    // 1.
    double s = period / 4;
    t -= 1;
    return -std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

double outElastic(double t, double period) {
    // Here the formula would miss at the far end, giving about 1.0005 at t = 1 for period 0.3.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    double s = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// Builds in/out/inOut from an "in" curve.
template <typename In>
double outOf(In in, double t) {
    // Turns the curve by half a turn about its middle: quad at 0.25 gives 1 - 0.75² = 0.4375.
    return 1 - in(1 - t);
}
template <typename In>
double inOutOf(In in, double t) {
    // Both halves meet at 0.5 because in(1) is 1. For quad at 0.75 the second half gives 1 - 0.5²
    // / 2 = 0.875.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double power(double t, int n) { return std::pow(t, n); }
double sineIn(double t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would start at 2^-10, about 0.001, instead of 0.
double expoIn(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
// The max keeps the root real when t lies slightly above 1; the result is then 1, not NaN.
double circIn(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
// Negative until t passes about 0.63 (1.70158 / 2.70158), with its lowest point near -0.1.
double backIn(double t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
double bounceIn(double t) { return 1 - outBounce(1 - t); }

}  // namespace

double ease(Easing e, double t) {
    auto quad = [](double x) { return power(x, 2); };
    auto cubic = [](double x) { return power(x, 3); };
    auto quart = [](double x) { return power(x, 4); };
    auto quint = [](double x) { return power(x, 5); };
    switch (e) {
        case Easing::Linear: return t;
        case Easing::InQuad: return quad(t);
        case Easing::OutQuad: return outOf(quad, t);
        case Easing::InOutQuad: return inOutOf(quad, t);
        case Easing::InCubic: return cubic(t);
        case Easing::OutCubic: return outOf(cubic, t);
        case Easing::InOutCubic: return inOutOf(cubic, t);
        case Easing::InQuart: return quart(t);
        case Easing::OutQuart: return outOf(quart, t);
        case Easing::InOutQuart: return inOutOf(quart, t);
        case Easing::InQuint: return quint(t);
        case Easing::OutQuint: return outOf(quint, t);
        case Easing::InOutQuint: return inOutOf(quint, t);
        case Easing::InSine: return sineIn(t);
        case Easing::OutSine: return outOf(sineIn, t);
        case Easing::InOutSine: return inOutOf(sineIn, t);
        case Easing::InExpo: return expoIn(t);
        case Easing::OutExpo: return t >= 1 ? 1 : outOf(expoIn, t);
        case Easing::InOutExpo: return t <= 0 ? 0 : t >= 1 ? 1 : inOutOf(expoIn, t);
        case Easing::InCirc: return circIn(t);
        case Easing::OutCirc: return outOf(circIn, t);
        case Easing::InOutCirc: return inOutOf(circIn, t);
        case Easing::InBack: return backIn(t);
        case Easing::OutBack: return outOf(backIn, t);
        case Easing::InOutBack: {
            // A larger overshoot than backIn uses, so inOutOf(backIn, t) would give a different
            // curve. Both branches give 0.5 at x = 1.
            double s = kBackOvershoot * 1.525;
            double x = 2 * t;
            if (x < 1) return x * x * ((s + 1) * x - s) / 2;
            x -= 2;
            return (x * x * ((s + 1) * x + s) + 2) / 2;
        }
        case Easing::InElastic: return inElastic(t, 0.3);
        case Easing::OutElastic: return outElastic(t, 0.3);
        // The second half maps t to 0..1 for outElastic, then its result to 0.5..1; at t = 0.5
        // that is (0 + 1) / 2.
        case Easing::InOutElastic: return t < 0.5 ? inElastic(2 * t, 0.45) / 2 : (outElastic(2 * t - 1, 0.45) + 1) / 2;
        case Easing::InBounce: return bounceIn(t);
        case Easing::OutBounce: return outBounce(t);
        case Easing::InOutBounce: return inOutOf(bounceIn, t);
        // Ends at 0 rather than 1: 0.25 and 0.75 both give 0.5.
        case Easing::ContinuousLoop: return t < 0.5 ? 2 * t : 2 - 2 * t;
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

std::optional<Easing> easingByName(std::string_view name) {
    // A new curve needs a row and a larger size here, as well as a case in ease.
    static constexpr std::array<std::pair<std::string_view, Easing>, 32> kNames{{
        {"linear", Easing::Linear},           {"inQuad", Easing::InQuad},
        {"outQuad", Easing::OutQuad},         {"inOutQuad", Easing::InOutQuad},
        {"inCubic", Easing::InCubic},         {"outCubic", Easing::OutCubic},
        {"inOutCubic", Easing::InOutCubic},   {"inQuart", Easing::InQuart},
        {"outQuart", Easing::OutQuart},       {"inOutQuart", Easing::InOutQuart},
        {"inQuint", Easing::InQuint},         {"outQuint", Easing::OutQuint},
        {"inOutQuint", Easing::InOutQuint},   {"inSine", Easing::InSine},
        {"outSine", Easing::OutSine},         {"inOutSine", Easing::InOutSine},
        {"inExpo", Easing::InExpo},           {"outExpo", Easing::OutExpo},
        {"inOutExpo", Easing::InOutExpo},     {"inCirc", Easing::InCirc},
        {"outCirc", Easing::OutCirc},         {"inOutCirc", Easing::InOutCirc},
        {"inBack", Easing::InBack},           {"outBack", Easing::OutBack},
        {"inOutBack", Easing::InOutBack},     {"inElastic", Easing::InElastic},
        {"outElastic", Easing::OutElastic},   {"inOutElastic", Easing::InOutElastic},
        {"inBounce", Easing::InBounce},       {"outBounce", Easing::OutBounce},
        {"inOutBounce", Easing::InOutBounce}, {"continuousLoop", Easing::ContinuousLoop},
    }};
    // The match is exact and case-sensitive, so "InQuad" finds nothing.
    for (auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace plat
