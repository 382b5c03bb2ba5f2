#include "actors/hazards/treasurebox.h"

namespace ov {

void TreasureBox::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    ShadowSoldier::initialize(layerSetter, enemyRecord, skinEntry);
    image()->body().setCollisionType("TREASUREBOX");
}

void TreasureBox::run() {
    enterRun();
    playAction("run");
    image()->mover().setVelocity(XVelocity::bgSpeed(), 0);
    bounceCounter_ = 1;
}

void TreasureBox::refreshSpeed() {
    // A resting box keeps riding the ground through a change of the speed
    // multiple; walking at its own speed (0) would leave it standing on the
    // field for good.
    if (state_ == EnemyState::run) {
        image()->mover().setVelocity(XVelocity::bgSpeed(), 0);
        return;
    }
    ShadowSoldier::refreshSpeed();
}

}  // namespace ov
