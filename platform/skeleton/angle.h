#pragma once
#include <cmath>

namespace plat::skel {

// The same angle in degrees, within (-180, 180].
inline double wrapDegrees(double angle) {
    angle = std::fmod(angle, 360.0);
    if (angle > 180) angle -= 360;
    if (angle <= -180) angle += 360;
    return angle;
}

}  // namespace plat::skel
