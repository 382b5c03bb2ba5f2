#pragma once
// The standard named easing curves, as progress functions of t in [0, 1]
// (Back and Elastic overshoot). continuousLoop goes there and back linearly.

#include <optional>
#include <string_view>

namespace plat {

enum class Easing {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    ContinuousLoop,
};

double ease(Easing easing, double t);

// "inOutQuad", "outExpo", "continuousLoop", ... as the game's data names them.
std::optional<Easing> easingByName(std::string_view name);

}  // namespace plat
