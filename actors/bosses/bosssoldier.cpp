#include "actors/bosses/bosssoldier.h"

namespace ov {

void bossSoldier::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    ShadowSoldier::initialize(layerSetter, enemyRecord, skinEntry);
    DELAYTIME = kStandMs;
    speeds = {moveSpeed(), 2 * moveSpeed()};
}

void bossSoldier::show() {
    run(std::nullopt);
    image()->setTrigger(kInitPos, [this] { waitAndAttack(); });
}

void bossSoldier::run(std::optional<double> speed) {
    state_ = EnemyState::run;
    playAction("run");
    image()->setVelocity(XVelocity::of(-speed.value_or(kWalkInSpeed) * speedMultiple()), 0);
}

void bossSoldier::refreshSpeed() {
    if (state_ == EnemyState::goBack) {
        image()->setVelocity(XVelocity::of(moveSpeed() * speedMultiple()), 0);
        return;
    }
    ShadowSoldier::refreshSpeed();
}

void bossSoldier::stopStand() {
    state_ = EnemyState::stand;
    image()->setVelocity(XVelocity::of(0), 0);
    playAction("std");
}

void bossSoldier::waitAndAttack() {
    stopStand();
    startTimer("attackTimer", kStandMs, [this] { goAttack(); });
}

void bossSoldier::goAttack() {
    const int pick = services().random.range(1, static_cast<int>(speeds.size()));
    run(speeds[static_cast<std::size_t>(pick - 1)]);
    image()->setTrigger(kBounceX, [this] { bounce(); });
}

void bossSoldier::bounce() {
    state_ = EnemyState::bouncing;
    image()->setVelocity(XVelocity::of(kBounceVx), kBounceVy);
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
    image()->setVelocity(XVelocity::of(moveSpeed() * speedMultiple()), 0);
    image()->setTrigger(kReturnX, [this] { waitAndAttack(); });
}

bool bossSoldier::standingHit(const combatResult& result) {
    if (state_ == EnemyState::dead) return true;
    const bool dead = baseHit(result);
    image()->setWhite();
    if (dead) die();
    return true;
}

bool bossSoldier::hit(const combatResult& result) { return standingHit(result); }

void bossSoldier::die() {
    image()->removeTrigger();
    ShadowSoldier::die();
}

}  // namespace ov
