#pragma once
// "barricade": sweeps from where it is armed to x -300 in 4000 ms, slowly at
// first and ever faster, and goes back to the pool there. It is no walking
// enemy: no position updater, no shadow, no knock-back. Broken (HP 0), it no
// longer hurts the hero and rides out its sweep.

#include "actors/enemies/enemycharacter.h"
#include "platform/app/tween.h"

namespace ov {

class Barricade : public EnemyCharacter {
public:
    static constexpr double kSweepToX = -300;
    static constexpr double kSweepMs = 4000;
    static constexpr const char* kTweenTag = "barricade";

    using EnemyCharacter::EnemyCharacter;
    ~Barricade() override;

    void setInit(std::optional<double> line) override;
    void show() override;
    bool hit(const combatResult& result) override;
    void die() override;
    void dispose() override;
    void pause() override;
    void resume() override;
    void removeAll() override;

    bool sweeping() const { return sweep_.isActive(); }

private:
    plat::TweenHandle sweep_;
};

}  // namespace ov
