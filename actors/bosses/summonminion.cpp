#include "actors/bosses/summonminion.h"

#include "actors/enemies/spawnprotocol.h"

namespace ov {

std::shared_ptr<EnemyCharacter> summonMinion(EnemyCharacter& boss, int enemyNo, double groundY) {
    EnemyPoolPort* pool = boss.enemyServices().pool;
    if (!pool) return nullptr;
    SpawnOrder order;
    order.enemyNo = enemyNo;
    order.groundY = groundY;
    order.speedMultiple = boss.speedMultiple;
    order.gold = 0;
    order.exp = 0;
    return spawnProtocol(*pool, order);
}

}  // namespace ov
