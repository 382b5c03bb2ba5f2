/*
 * Passes movement requests for one image on to the position updater of the current run. The
 * updater is fetched through the image's context at the time of a call and not kept here. The
 * image object tells the updater whom a request concerns, so it must exist before a request is
 * made.
 */
#include "core/scenery/imageparts/imagemover.h"

#include "core/game_context.h"
#include "core/scenery/spineloader.h"

namespace ov {

PositionUpdater& ImageMover::updater() const { return image_.context().positionUpdater(); }

// Both callbacks are handed to the image object itself, not to the updater; left out, they arrive
// as empty functions.
void ImageMover::addUpdater(double groundY, std::function<void()> onDown, std::function<void()> onLeft) {
    const auto& obj = image_.obj();
    updater().addObj(obj);
    updater().setGroundLevel(*obj, groundY);
    obj->setEdgeCallbacks(std::move(onDown), std::move(onLeft));
}

void ImageMover::removeUpdater() { updater().removeObj(image_.obj()); }

void ImageMover::setGroundLevel(double y) { updater().setGroundLevel(*image_.obj(), y); }

void ImageMover::setSpeedTo(double vx) { updater().setObjectSpeedTo(*image_.obj(), vx); }

void ImageMover::setVelocity(XVelocity vx, std::optional<double> vy) { updater().setVelocity(image_.obj(), vx, vy); }

double ImageMover::getBgVelocity() const { return updater().getBgVelocity(); }

void ImageMover::setTrigger(double x, std::function<void()> onTrigger) {
    updater().setTrigger(*image_.obj(), x, std::move(onTrigger));
}

void ImageMover::removeTrigger() { updater().removeTrigger(*image_.obj()); }

void ImageMover::pauseUpdater() { updater().pauseObj(image_.obj()); }

void ImageMover::resumeUpdater() { updater().resumeObj(image_.obj()); }

}  // namespace ov
