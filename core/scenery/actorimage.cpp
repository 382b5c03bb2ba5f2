/*
 * Moves an image together with its followers, either by a given step or by a body's velocity.
 * Followers are held weakly, so they can vanish at any time and are cleared out before each move.
 */
#include "core/scenery/actorimage.h"

#include <algorithm>

namespace ov {

namespace {

constexpr double kFramesPerSecond = 60;

}  // namespace

void ActorImage::gotDown() {
    if (onDown_) onDown_();
}

void ActorImage::goneLeft() {
    if (onLeft_) onLeft_();
}

void ActorImage::addFollower(const std::shared_ptr<plat::DisplayObject>& follower, bool moveY) {
    followers_.push_back({follower, moveY});
}

void ActorImage::removeFollower(const plat::DisplayObject& follower) {
    // A vanished follower locks to null and never matches; dropGoneFollowers removes it.
    std::erase_if(followers_, [&](const Follower& f) { return f.obj.lock().get() == &follower; });
}

void ActorImage::setEdgeCallbacks(std::function<void()> onDown, std::function<void()> onLeft) {
    onDown_ = std::move(onDown);
    onLeft_ = std::move(onLeft);
}

void ActorImage::dropGoneFollowers() {
    std::erase_if(followers_, [](const Follower& f) { return f.obj.expired(); });
}

void ActorImage::moveFollowers(double dx, double dy) {
    // Must come before the loop, which uses lock() without a null test.
    dropGoneFollowers();
    for (const auto& f : followers_) f.obj.lock()->translate(dx, dy);
}

void ActorImage::moveBy(plat::DisplayObject& target, double dx, double dy) {
    moveFollowers(dx, dy);
    target.translate(dx, dy);
}

void ActorImage::moveByVelocity(plat::BodyLink& body, double vx, double vy) {
    body.setLinearVelocity(vx, vy);
    dropGoneFollowers();
    // The body gets its velocity, but followers need a step: vx 120 moves them 2 per call, which
    // assumes one call per frame.
    for (const auto& f : followers_)
        f.obj.lock()->translate(vx / kFramesPerSecond, f.moveY ? vy / kFramesPerSecond : 0);
}

}  // namespace ov
