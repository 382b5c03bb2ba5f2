#pragma once
// "ghost": rises from the ground at a random x between 400 and 850 (its
// `regen` sequence) and walks from there. While it rises it has no state,
// so hits pass through it.

#include "actors/enemies/enemy.h"

namespace ov {

class Ghost : public Enemy {
public:
    static constexpr int kRiseMinX = 400, kRiseMaxX = 850;
    static constexpr const char* kWakeSound = "ghost_wakeup.wav";

    using Enemy::Enemy;

    void baseAttack() override { regen(); }
    void die() override;

private:
    void regen();
};

}  // namespace ov
