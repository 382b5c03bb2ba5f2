#pragma once
// summonMinion: how a boss brings one of its minions on stage, through the
// spawner's common order, with the boss's own speed multiple and neither
// gold nor experience. A minion is never the stage boss.

#include <memory>

#include "actors/enemies/enemycharacter.h"

namespace ov {

// The minion on stage; nothing when the battle has no pool or the pool built none.
std::shared_ptr<EnemyCharacter> summonMinion(EnemyCharacter& boss, int enemyNo, double groundY);

}  // namespace ov
