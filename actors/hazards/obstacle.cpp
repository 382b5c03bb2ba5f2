/*
 * Keeps an enemy moving at the background's speed, so that it seems to stand on the ground, and
 * lets only a hit marked for obstacle deletion destroy it.
 */
#include "actors/hazards/obstacle.h"

namespace ov {

void Obstacle::run() {
    enterRun();
    playAction("std");
    image()->mover().setVelocity(XVelocity::bgSpeed(), 0);
}

bool Obstacle::hit(const combatResult& result) {
    if (result.obstacleDelete == "TRUE" && state_ != EnemyState::dead) destroy();
    return false;
}

// At a multiple of 1 the ground speed is restored; any other multiple uses the walking enemy's
// calculation.
void Obstacle::refreshSpeed() {
    if (speedMultiple() == 1) {
        image()->mover().setVelocity(XVelocity::bgSpeed(), 0);
        return;
    }
    ShadowSoldier::refreshSpeed();
}

}  // namespace ov
