#pragma once
// The closed set of enemy classes by the enemy table's `base` column. A kind
// joins with one line in enemyregistry.cpp; a base outside the set builds
// nothing (the pool logs it and skips the row).

#include <memory>
#include <string>
#include <vector>

#include "actors/enemies/enemycharacter.h"

namespace ov {

// A new, not yet initialised enemy; nothing for an unknown base.
std::shared_ptr<EnemyCharacter> enemyClassTable(const std::string& base, ActorServices& services, EnemyServices& enemy);
// Every registered base, sorted (for checks of the sample tables).
std::vector<std::string> enemyBases();

}  // namespace ov
