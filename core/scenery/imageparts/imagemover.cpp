#include "core/scenery/imageparts/imagemover.h"

#include "core/scenery/spineloader.h"

namespace ov {

void ImageMover::addUpdater(double groundY, std::function<void()> onDown, std::function<void()> onLeft) {
    const auto& obj = image_.obj();
    positionupdater().addObj(obj);
    positionupdater().setGroundLevel(*obj, groundY);
    obj->setEdgeCallbacks(std::move(onDown), std::move(onLeft));
}

void ImageMover::removeUpdater() { positionupdater().removeObj(image_.obj()); }

void ImageMover::setGroundLevel(double y) { positionupdater().setGroundLevel(*image_.obj(), y); }

void ImageMover::setSpeedTo(double vx) { positionupdater().setObjectSpeedTo(*image_.obj(), vx); }

void ImageMover::setVelocity(XVelocity vx, std::optional<double> vy) {
    positionupdater().setVelocity(image_.obj(), vx, vy);
}

double ImageMover::getBgVelocity() const { return positionupdater().getBgVelocity(); }

void ImageMover::setTrigger(double x, std::function<void()> onTrigger) {
    positionupdater().setTrigger(*image_.obj(), x, std::move(onTrigger));
}

void ImageMover::removeTrigger() { positionupdater().removeTrigger(*image_.obj()); }

void ImageMover::pauseUpdater() { positionupdater().pauseObj(image_.obj()); }

void ImageMover::resumeUpdater() { positionupdater().resumeObj(image_.obj()); }

}  // namespace ov
