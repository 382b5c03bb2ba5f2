#pragma once
// "undeadelf": a plain walking enemy.

#include "actors/enemies/enemy.h"

namespace ov {

class UndeadElf : public Enemy {
public:
    using Enemy::Enemy;
};

}  // namespace ov
