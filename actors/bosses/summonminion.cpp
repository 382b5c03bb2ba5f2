/*
 * Brings on a boss's minions: summonColumn turns a field of the boss's record into an enemy
 * number, which the boss keeps and later hands to summonMinion as part of a spawn order.
 */
#include "actors/bosses/summonminion.h"

#include "actors/enemies/spawnprotocol.h"
#include "platform/app/error.h"
#include "platform/json/json_int.h"

namespace ov {

std::shared_ptr<EnemyCharacter> summonMinion(EnemyCharacter& boss, int enemyNo, double groundY) {
    EnemyPoolPort* pool = boss.enemyServices().pool;
    if (!pool) return nullptr;
    SpawnOrder order;
    order.enemyNo = enemyNo;
    order.groundY = groundY;
    order.speedMultiple = boss.speedMultiple();
    order.gold = 0;
    order.exp = 0;
    return spawnProtocol(*pool, order);
}

int summonColumn(const plat::Json& enemyRecord, const std::string& column) {
    const plat::Json* value = plat::field(enemyRecord, column);
    const std::optional<double> number = value ? plat::readNumber(*value) : std::nullopt;
    if (!number) return 0;
    // A value beyond int, such as 3000000000, gives no result, and the check then fails with the
    // column and the value in its message.
    const std::optional<int> enemyNo = plat::toInt(*number);
    plat::check(enemyNo.has_value(), column + " " + plat::numberToText(*number) + " is out of range");
    return *enemyNo;
}

}  // namespace ov
