#pragma once
// "shadowsoldier": the plain walking enemy, base of most kinds.

#include "actors/enemies/enemy.h"

namespace ov {

class ShadowSoldier : public Enemy {
public:
    using Enemy::Enemy;
};

}  // namespace ov
