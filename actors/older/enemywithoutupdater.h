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

    // The walk in: this far left, over this time; the pose a hit holds.
    double showPosition() const { return showPosition_; }
    double showTime() const { return showTime_; }
    double hitTime() const { return hitTime_; }
    void setGroundLevel(double y) { groundLevel_ = y; }
    // The poses "run", "std" and "attack".
    void setAnimation(const std::string& pose, ImageSequenceOptions sequence) {
        animations_[pose] = std::move(sequence);
    }

private:
    void playAnimation(const std::string& pose);

    double showPosition_ = 400, showTime_ = 2000, hitTime_ = 500;
    double groundLevel_ = kDefaultGround;
    std::map<std::string, ImageSequenceOptions> animations_;

    OlderEnemyBase& older_;
    plat::TweenHandle move_;
};

}  // namespace ov
