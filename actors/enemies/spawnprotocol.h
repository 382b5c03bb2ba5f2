#pragma once
// spawnProtocol: the one order in which every spawner (the stage timeline,
// summoning bosses) brings a pooled enemy on stage: take it, arm it, give it
// the spawner's speed multiple, start it, then hand it gold, experience and
// its role.

#include <memory>
#include <string>

#include "actors/enemies/enemycharacter.h"
#include "battle/contract/battle_ports.h"

namespace ov {

struct SpawnOrder {
    int enemyNo = 0;
    std::optional<double> groundY;
    double speedMultiple = 1;
    double gold = 0, exp = 0;
    // "boss" (clears the stage, drops `items`), "comeback" (re-enters), anything else plain.
    std::string role;
    plat::Json items = plat::Json::array();
};

// The enemy on stage; nothing when the pool could not build one.
std::shared_ptr<EnemyCharacter> spawnProtocol(EnemyPoolPort& pool, const SpawnOrder& order);

}  // namespace ov
