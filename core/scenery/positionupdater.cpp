/*
 * Moves registered objects once per frame: gravity and velocity give a step, the ground cuts it
 * short, and the object applies it to its node or its physics body. The list holds weak pointers,
 * so registration keeps nothing alive. The motion state sits in each object's own updater record,
 * which the setters change and step reads and writes back. Velocity sets, pauses and resumes are
 * deferred by a timer, while the other setters act at once.
 */
#include "core/scenery/positionupdater.h"

#include <algorithm>

#include "core/scenery/stagefigure.h"
#include "platform/app/error.h"
#include "platform/app/app.h"

namespace ov {

namespace {

constexpr char kNoDisplayObj[] = "The object does not have display_obj!";
constexpr double kFramesPerSecond = 60;

bool sameObject(const std::weak_ptr<UpdaterObj>& a, const UpdaterObj* b) {
    auto locked = a.lock();
    return locked.get() == b;
}

}  // namespace

void PositionUpdater::initialize(const std::shared_ptr<BackgroundSpeed>& background) { bg_ = background; }

void PositionUpdater::run() {
    if (running()) return;
    frameListener_ = app_.addEnterFrame(scope_, [this](const plat::FrameEvent&) { step(); });
}

void PositionUpdater::stop() {
    if (!running()) return;
    app_.removeEnterFrame(frameListener_);
    frameListener_ = 0;
}

// Adding an object again resets its motion without a second entry, which would move it twice a
// frame. Set its own ground level after this call, or 400 replaces it.
void PositionUpdater::addObj(const std::shared_ptr<UpdaterObj>& object) {
    plat::check(object && object->display_obj() != nullptr, kNoDisplayObj);
    auto& f = object->updater();
    f.ifPause = false;
    f.xVelocity = 0;
    f.yVelocity = 0;
    f.gravity = 0.5;
    f.curGroundLevel = 400;
    bool known = std::any_of(objects_.begin(), objects_.end(), [&](auto& w) { return sameObject(w, object.get()); });
    if (!known) objects_.push_back(object);
}

void PositionUpdater::removeObj(const std::shared_ptr<UpdaterObj>& object) {
    if (!object) return;
    // Zeroed before the entry goes, since no later step would stop a body still carrying its last
    // velocity.
    if (auto node = object->display_obj(); node && node->bodyLink()) object->moveByVelocity(*node->bodyLink(), 0, 0);
    std::erase_if(objects_, [&](auto& w) { return sameObject(w, object.get()); });
}

void PositionUpdater::setGroundLevel(UpdaterObj& object, double y) {
    object.updater().curGroundLevel = y;
    // y grows downwards, so this lifts a node below the new level; one above it falls there in
    // later steps.
    if (auto node = object.display_obj(); node && node->y() >= y) node->setY(y);
}

void PositionUpdater::gotoGround(UpdaterObj& object) {
    if (auto node = object.display_obj()) node->setY(object.updater().curGroundLevel);
}

// The change runs after the calling code has finished, and is dropped if the object is gone by
// then. An addVelocity made right after setVelocity is overwritten: set 3, add 1 ends at 3.
void PositionUpdater::deferFor(const std::shared_ptr<UpdaterObj>& object, Change change) {
    std::weak_ptr<UpdaterObj> weak = object;
    app_.performWithDelay(scope_, 1, [weak, change = std::move(change)](const plat::TimerEvent&) {
        if (auto target = weak.lock()) change(*target);
    });
}

void PositionUpdater::setVelocity(const std::shared_ptr<UpdaterObj>& object, XVelocity vx, std::optional<double> vy) {
    deferFor(object, [this, vx, vy](UpdaterObj& target) {
        // The background speed is read when the timer fires and copied once; later scroll changes
        // do not reach the object.
        if (vx.kind == XVelocity::Kind::BgSpeed) target.updater().xVelocity = getBgVelocity();
        else if (vx.kind == XVelocity::Kind::Value) target.updater().xVelocity = vx.value;
        if (vy) target.updater().yVelocity = *vy;
    });
}

void PositionUpdater::addVelocity(UpdaterObj& object, std::optional<double> dvx, std::optional<double> dvy) {
    if (dvx) object.updater().xVelocity += *dvx;
    if (dvy) object.updater().yVelocity += *dvy;
}

double PositionUpdater::getBgVelocity() const {
    auto bg = bg_.lock();
    return bg ? -bg->getSpeed() : 0;
}

void PositionUpdater::pauseObj(const std::shared_ptr<UpdaterObj>& object) {
    deferFor(object, [](UpdaterObj& target) { target.updater().ifPause = true; });
}

void PositionUpdater::resumeObj(const std::shared_ptr<UpdaterObj>& object) {
    deferFor(object, [](UpdaterObj& target) { target.updater().ifPause = false; });
}

void PositionUpdater::setTrigger(UpdaterObj& object, double x, std::function<void()> onTrigger) {
    auto& f = object.updater();
    f.triggerFunc = std::move(onTrigger);
    f.triggered = false;
    auto node = object.display_obj();
    // The direction is fixed now: a target of 300 waits for p <= 300 from x 500, but for p >= 300
    // from x 200.
    if (node && node->x() > x) {
        f.goingLeftTrigger = x;
        f.goingRightTrigger.reset();
    } else {
        f.goingRightTrigger = x;
        f.goingLeftTrigger.reset();
    }
}

void PositionUpdater::removeTrigger(UpdaterObj& object) {
    object.updater().goingLeftTrigger.reset();
    object.updater().goingRightTrigger.reset();
}

void PositionUpdater::setSpeedBy(double k) {
    savedSpeed_ = speed_;
    speed_ *= k;
}

void PositionUpdater::lumoModeOn() {
    lumoBeforeSpeed_ = speed_;
    speed_ *= 3;
}

void PositionUpdater::lumoModeOff() {
    // Restores the stored speed, so a setSpeedBy made during the mode is lost.
    if (lumoBeforeSpeed_) speed_ = *lumoBeforeSpeed_;
}

void PositionUpdater::removeAll() {
    stop();
    paused_ = false;
    objects_.clear();
}

void PositionUpdater::step() {
    std::erase_if(objects_, [](auto& w) { return w.expired(); });
    // Backwards, so a callback may take its own object off the list.
    for (std::size_t i = objects_.size(); i-- > 0;) {
        if (i >= objects_.size()) continue;
        auto object = objects_[i].lock();
        if (!object) continue;
        auto node = object->display_obj();
        if (!node) plat::raise(object->printedForm() + ": " + kNoDisplayObj);
        auto& f = object->updater();
        double x = node->x(), y = node->y();
        double vx = f.xVelocity, vy = f.yVelocity;
        plat::BodyLink* body = node->bodyLink();

        if (paused_ || f.ifPause) {
            if (body) object->moveByVelocity(*body, 0, 0);
        } else if (x <= kLeftEdge) {
            object->goneLeft();
        } else {
            vy += f.gravity;
            // The fall is cut to land exactly on the ground: at y 395 with vy 6.5 after gravity,
            // 401.5 passes 400, so vy becomes 5.
            if (y + vy >= f.curGroundLevel) {
                vy = f.curGroundLevel - y;
                f.isOnGround = true;
            } else {
                f.isOnGround = false;
            }
            auto figure = node->ownerAs<StageFigure>();
            // The zero is stored back below, so the figure stays still until its velocity is
            // changed again.
            if (figure && figure->isStun() && x < kStunEdge) vx = 0;
            if (body && body->isBodyActive()) {
                // Bodies take points per second, nodes points per frame: vx 2 at speed_ 3 gives
                // 360 or 6. speed_ scales horizontal motion only.
                object->moveByVelocity(*body, vx * speed_ * kFramesPerSecond, vy * kFramesPerSecond);
            } else {
                object->moveBy(*node, vx * speed_, vy);
            }
            f.yVelocity = vy;
            f.xVelocity = vx;
            if (f.isOnGround && f.wasOnGround == false) object->gotDown();
            f.wasOnGround = f.isOnGround;
        }

        // Uses the x read before moving, so the trigger fires in the frame that reaches it: x 305
        // with a step of -8 gives 297, past a left trigger at 300.
        double p = x + vx * speed_;
        bool fire = false;
        if (!f.triggered && f.goingLeftTrigger && p <= *f.goingLeftTrigger) {
            f.goingLeftTrigger.reset();
            fire = true;
        } else if (!f.triggered && f.goingRightTrigger && p >= *f.goingRightTrigger) {
            f.goingRightTrigger.reset();
            fire = true;
        }
        if (fire) {
            // Set before the callback, so a setTrigger made inside it can arm the next target. The
            // function is copied because such a call replaces triggerFunc while it runs.
            f.triggered = true;
            if (auto callback = f.triggerFunc) callback();
            return;  // the pass ends here for this frame
        }
    }
}

}  // namespace ov
