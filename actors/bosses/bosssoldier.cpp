/*
 * Drives a boss round a loop in which x triggers and timers lead from step to step. show() walks
 * it in to waitAndAttack(), whose timer calls goAttack(); the trigger set there calls bounce().
 * gotDown() adds a second stand, and goBack() leads to waitAndAttack() again, so an override of
 * waitAndAttack() must see to the next charge itself.
 */
#include "actors/bosses/bosssoldier.h"

namespace ov {

void bossSoldier::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    ShadowSoldier::initialize(layerSetter, enemyRecord, skinEntry);
    DELAYTIME = kStandMs;
    speeds = {moveSpeed(), 2 * moveSpeed()};
}

void bossSoldier::show() {
    run(std::nullopt);
    image()->mover().setTrigger(kInitPos, [this] { waitAndAttack(); });
}

void bossSoldier::run(std::optional<double> speed) {
    state_ = EnemyState::run;
    playAction("run");
    // Callers pass leftward speeds as positive numbers; the sign is turned here.
    image()->mover().setVelocity(XVelocity::of(-speed.value_or(kWalkInSpeed) * speedMultiple()), 0);
}

void bossSoldier::refreshSpeed() {
    // The way back runs to the right, so its velocity must keep the positive sign when the speed
    // multiple changes.
    if (state_ == EnemyState::goBack) {
        image()->mover().setVelocity(XVelocity::of(moveSpeed() * speedMultiple()), 0);
        return;
    }
    ShadowSoldier::refreshSpeed();
}

void bossSoldier::stopStand() {
    state_ = EnemyState::stand;
    image()->mover().setVelocity(XVelocity::of(0), 0);
    playAction("std");
}

void bossSoldier::waitAndAttack() {
    stopStand();
    startTimer("attackTimer", kStandMs, [this] { goAttack(); });
}

void bossSoldier::goAttack() {
    // The draw counts from 1: with the two speeds set in initialize(), a 2 picks index 1, twice
    // moveSpeed().
    const int pick = services().random.range(1, static_cast<int>(speeds.size()));
    run(speeds[static_cast<std::size_t>(pick - 1)]);
    image()->mover().setTrigger(kBounceX, [this] { bounce(); });
}

void bossSoldier::bounce() {
    state_ = EnemyState::bouncing;
    image()->mover().setVelocity(XVelocity::of(kBounceVx), kBounceVy);
}

void bossSoldier::gotDown() {
    if (alive()) {
        stopStand();
        startTimer("gotDownTimer", DELAYTIME, [this] { goBack(); });
    } else if (state_ == EnemyState::dead) {
        ShadowSoldier::gotDown();
    }
}

void bossSoldier::goBack() {
    state_ = EnemyState::goBack;
    playAction("run");
    image()->mover().setVelocity(XVelocity::of(moveSpeed() * speedMultiple()), 0);
    image()->mover().setTrigger(kReturnX, [this] { waitAndAttack(); });
}

bool bossSoldier::standingHit(const combatResult& result) {
    if (state_ == EnemyState::dead) return true;
    const bool dead = baseHit(result);
    image()->effects().setWhite();
    if (dead) die();
    return true;
}

bool bossSoldier::hit(const combatResult& result) { return standingHit(result); }

void bossSoldier::die() {
    // A trigger left armed could still call a step of the loop, such as bounce(), on the dead
    // boss.
    image()->mover().removeTrigger();
    ShadowSoldier::die();
}

}  // namespace ov
