#pragma once
// An actor image's link to its run's position updater: registering its image with
// a ground line and edge callbacks, and the velocity, trigger and pause
// operations on it.

#include <functional>
#include <optional>

#include "core/scenery/positionupdater.h"

namespace ov {

class SpineLoader;

class ImageMover {
public:
    explicit ImageMover(SpineLoader& image) : image_(image) {}
    ImageMover(const ImageMover&) = delete;
    ImageMover& operator=(const ImageMover&) = delete;

    void addUpdater(double groundY, std::function<void()> onDown = {}, std::function<void()> onLeft = {});
    void removeUpdater();
    void setGroundLevel(double y);
    void setSpeedTo(double vx);
    void setVelocity(XVelocity vx, std::optional<double> vy = std::nullopt);
    double getBgVelocity() const;
    void setTrigger(double x, std::function<void()> onTrigger);
    void removeTrigger();
    void pauseUpdater();
    void resumeUpdater();

private:
    // The run's updater, through the image's context.
    PositionUpdater& updater() const;

    SpineLoader& image_;
};

}  // namespace ov
