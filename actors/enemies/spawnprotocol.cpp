#include "actors/enemies/spawnprotocol.h"

namespace ov {

std::shared_ptr<EnemyCharacter> spawnProtocol(EnemyPoolPort& pool, const SpawnOrder& order) {
    auto enemy = pool.getEnemy(order.enemyNo);
    if (!enemy) return nullptr;
    enemy->setInit(order.groundY);
    // After setInit, which resets the multiple; before baseAttack, which reads it.
    enemy->presetSpeedMultiple(order.speedMultiple);
    enemy->baseAttack();
    enemy->gold = order.gold;
    enemy->exp = order.exp;
    if (order.role == "boss") {
        enemy->killToClear = true;
        enemy->setBoss(true);
        enemy->dropItems = order.items;
    } else if (order.role == "comeback") {
        enemy->comeback = true;
    } else {
        enemy->killToClear = false;
    }
    return enemy;
}

}  // namespace ov
