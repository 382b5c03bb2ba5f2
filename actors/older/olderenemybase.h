#pragma once
// What the older enemy classes ask of their base and the live EnemyCharacter
// does not offer: construction from one record and a reset for reuse. No
// part of the game provides it; the older enemies run only against the
// implementations their tests give them.

#include "actors/enemies/enemycharacter.h"

namespace ov {

class OlderEnemyBase {
public:
    virtual ~OlderEnemyBase() = default;
    // The older one-argument construction: builds the enemy's image from `params`.
    virtual void construct(EnemyCharacter& enemy, const plat::Json& params) = 0;
    // The older base reset: the enemy ready for another appearance.
    virtual void reset(EnemyCharacter& enemy) = 0;
};

}  // namespace ov
