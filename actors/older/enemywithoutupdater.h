#pragma once
// EnemyWithoutUpdater: an older enemy base that moves by tweens instead of
// the position updater. It walks in by `showPosition` points, stands, attacks
// and moves on its named animations, standing again after a hit.

#include <map>
#include <string>

#include "actors/older/olderenemybase.h"

namespace ov {

class EnemyWithoutUpdater : public EnemyCharacter {
public:
    static constexpr const char* kTweenTag = "EnemyWithoutUpdater";
    static constexpr double kStandAfterAttackMs = 100;

    EnemyWithoutUpdater(ActorServices& services, EnemyServices& enemy, OlderEnemyBase& older);
    ~EnemyWithoutUpdater() override;

    using EnemyCharacter::initialize;
    // The older construction of the base.
    void initialize(const plat::Json& params);
    void show() override;
    void reset();
    void stand();
    void attack();
    void moveTo(double x, double time);
    bool hit(const combatResult& result) override;

    double showPosition = 400, showTime = 2000, hitTime = 500;
    double groundLevel = kDefaultGround;
    // "run", "std" and "attack".
    std::map<std::string, ImageSequenceOptions> animations;

private:
    void playAnimation(const std::string& pose);

    OlderEnemyBase& older_;
    plat::TweenHandle move_;
};

}  // namespace ov
