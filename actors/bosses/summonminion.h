#pragma once
// summonMinion: how a boss brings one of its minions on stage, through the
// spawner's common order, with the boss's own speed multiple and neither
// gold nor experience. A minion is never the stage boss.

#include <memory>
#include <string>

#include "actors/enemies/enemycharacter.h"

namespace ov {

// The minion on stage; nothing when the battle has no pool or the pool built none.
std::shared_ptr<EnemyCharacter> summonMinion(EnemyCharacter& boss, int enemyNo, double groundY);

// The enemy number a boss's record names in that column ("summonEnemy1"):
// 0 when absent or not a number; a number no int holds is the table's error.
int summonColumn(const plat::Json& enemyRecord, const std::string& column);

}  // namespace ov
