/*
 * Takes an enemy from the pool, starts it and then gives it its rewards and role. The role is
 * copied from the enemy, changed and set back, so fields the order does not mention keep their
 * values. If the pool gives none, null is returned before anything is touched.
 */
#include "actors/enemies/spawnprotocol.h"

namespace ov {

std::shared_ptr<EnemyCharacter> spawnProtocol(EnemyPoolPort& pool, const SpawnOrder& order) {
    auto enemy = pool.getEnemy(order.enemyNo);
    if (!enemy) return nullptr;
    enemy->setInit(order.groundY);
    // After setInit, which resets the multiple; before baseAttack, which reads it.
    enemy->presetSpeedMultiple(order.speedMultiple);
    enemy->baseAttack();
    EnemyRole role = enemy->role();
    role.gold = order.gold;
    role.exp = order.exp;
    if (order.role == "boss") {
        role.killToClear = true;
        enemy->setBoss(true);
        role.dropItems = order.items;
    } else if (order.role == "comeback") {
        role.comeback = true;
    } else {
        role.killToClear = false;
    }
    enemy->setRole(std::move(role));
    return enemy;
}

}  // namespace ov
