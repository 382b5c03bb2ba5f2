/*
 * Moves an enemy with tweens and named poses, leaving construction and the base reset to the
 * OlderEnemyBase it was given. moveTo(), attack() and hit() each find their way back to stand(),
 * by a tween's end or a timer, while show() stays in its run pose until another call changes it.
 * Poses must be registered with setAnimation() to have an effect.
 */
#include "actors/older/enemywithoutupdater.h"

namespace ov {

EnemyWithoutUpdater::EnemyWithoutUpdater(ActorServices& services, EnemyServices& enemy, OlderEnemyBase& older)
    : EnemyCharacter(services, enemy),
      older_(older) {}

EnemyWithoutUpdater::~EnemyWithoutUpdater() { services().app.tweens().cancel(move_); }

void EnemyWithoutUpdater::initialize(const plat::Json& params) { older_.construct(*this, params); }

void EnemyWithoutUpdater::playAnimation(const std::string& pose) {
    auto found = animations_.find(pose);
    // An unregistered pose leaves the current animation playing.
    if (found == animations_.end()) return;
    image()->setSequence(found->second);
    image()->play();
}

void EnemyWithoutUpdater::show() {
    playAnimation("run");
    plat::TweenParams walkIn;
    // Relative to where the enemy is: from x 1000 with the default 400 it walks to 600. moveTo()
    // takes an absolute x instead.
    walkIn.values[plat::TweenProperty::X] = image()->getPosition().x - showPosition_;
    walkIn.time = showTime_;
    walkIn.tag = kTweenTag;
    move_ = image()->transitionTo(walkIn);
}

void EnemyWithoutUpdater::reset() {
    older_.reset(*this);
    playAnimation("std");
    image()->setPosition(image()->getPosition().x, groundLevel_ - profile().height / 2);
}

void EnemyWithoutUpdater::stand() { playAnimation("std"); }

void EnemyWithoutUpdater::attack() {
    playAnimation("attack");
    image()->setFuncOnEnd([this] {
        // Cleared first, so that the standing pose played later doesn't set off this callback
        // again.
        image()->setFuncOnEnd(nullptr);
        startTimer("standTimer", kStandAfterAttackMs, [this] { stand(); });
    });
}

void EnemyWithoutUpdater::moveTo(double x, double time) {
    playAnimation("run");
    plat::TweenParams move;
    move.values[plat::TweenProperty::X] = x;
    move.time = time;
    move.tag = kTweenTag;
    std::weak_ptr<Character> self = weak_from_this();
    move.onComplete = [this, self] {
        // The weak pointer is tested before `this` is used, as the enemy may be gone when the
        // tween ends.
        if (self.lock()) stand();
    };
    move_ = image()->transitionTo(move);
}

bool EnemyWithoutUpdater::hit(const combatResult& result) {
    if (alive()) {
        startTimer("hitTimer", hitTime_, [this] {
            // Checked again because the hit passed on below may kill the enemy before the timer
            // runs out.
            if (alive()) stand();
        });
    }
    return EnemyCharacter::hit(result);
}

}  // namespace ov
