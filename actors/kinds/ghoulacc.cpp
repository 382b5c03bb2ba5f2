#include "actors/kinds/ghoulacc.h"

namespace ov {

void GhoulAcc::setInit(std::optional<double> line) {
    ShadowSoldier::setInit(line);
    runPos_ = kRunPos;
    fast_ = false;
}

void GhoulAcc::run() {
    if (image()->getPosition().x > runPos_) {
        normalRun();
        setFasterFunc();
    } else {
        fasterRun();
    }
}

void GhoulAcc::normalRun() {
    fast_ = false;
    ShadowSoldier::run();
}

void GhoulAcc::setFasterFunc() {
    std::weak_ptr<Character> weak = weak_from_this();
    image()->mover().setTrigger(runPos_, [weak] {
        auto self = std::static_pointer_cast<GhoulAcc>(weak.lock());
        // Only a walking ghoul switches: one sliding or dying past the line keeps its motion.
        if (self && self->alive() && self->state_ == EnemyState::run) self->fasterRun();
    });
}

void GhoulAcc::fasterRun() {
    enterRun();
    fast_ = true;
    playAction("run2");
    image()->setRandomFrame();
    image()->mover().setVelocity(XVelocity::of(-kFastFactor * getSpeed()), 0);
    bounceCounter_ = 1;
}

void GhoulAcc::refreshSpeed() {
    // A fast ghoul stays fast through a change of the speed multiple.
    if (state_ == EnemyState::run && fast_) {
        image()->mover().setVelocity(XVelocity::of(-kFastFactor * getSpeed()), 0);
        return;
    }
    ShadowSoldier::refreshSpeed();
}

}  // namespace ov
