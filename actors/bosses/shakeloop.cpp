/*
 * start drops the previous timer, then a repeating callback cycles through offsets_, placing the
 * image relative to the saved origin so the offsets never add up.
 */
#include "actors/bosses/shakeloop.h"

namespace ov {

void ShakeLoop::start(const std::shared_ptr<SpineLoader>& image, plat::Point origin) {
    stop();
    image_ = image;
    origin_ = origin;
    step_ = 0;
    timer_ = app_.performWithDelay(
        scope_, kStepMs,
        [this](const plat::TimerEvent&) {
            auto shaken = image_.lock();
            // Held weakly: once the image is gone, ticks do nothing.
            if (!shaken) return;
            const plat::Point offset = offsets_[step_];
            shaken->display_obj()->setPosition(origin_.x + offset.x, origin_.y + offset.y);
            step_ = (step_ + 1) % offsets_.size();
        },
        0);
}

void ShakeLoop::stop() { timer_.cancel(); }

}  // namespace ov
