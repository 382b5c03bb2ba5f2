#pragma once
// The dark berserker, the mirror boss: a blackened copy of the berserker hero
// that steps out of its mirror, then waits, dashes to the hero, swings an
// eight-swing combo whose blows are enemy attack effects, dashes back, and
// again. A hero who walks into it starts the combo anew where it stands. It
// takes no knock-back; after its death it fades out and leaves the pool.

#include <memory>
#include <optional>

#include "actors/bosses/groundshadow.h"
#include "actors/bosses/mirror.h"
#include "actors/effects/attackeffect.h"
#include "actors/enemies/enemycharacter.h"

namespace ov {

class EnemyBerserker : public EnemyCharacter, public EffectOwner {
public:
    static constexpr double kHeight = 155;
    static constexpr double kHomeX = 850, kStrikeX = 300;
    static constexpr double kEmergeOffset = 145;
    static constexpr double kEmergeMs = 500, kMoveMs = 500, kWaitMs = 5000;
    static constexpr double kDieMs = 1000, kFadeMs = 1000;
    static constexpr double kGreyLevel = 102;
    static constexpr int kSwings = 8;
    static constexpr const char* kTweenTag = "berserker";

    using EnemyCharacter::EnemyCharacter;
    ~EnemyBerserker() override;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void setInit(std::optional<double> line) override;
    void show() override;
    // A move of the image and its shadow to x.
    void transitionTo(double x, double ms, std::function<void()> completion);
    void run();
    void lumo();
    void std();
    void wait();
    // With the touching body, or from the dash: the combo from swing 1.
    void attack(const AttackKey& key) override;
    bool hit(const combatResult& result) override;
    void die() override;
    void dispose() override;
    void moveBack();
    void moveFront();
    void removeAll() override;

    // EffectOwner: the blows start at the image and carry the touch row.
    plat::Point effectOrigin() const override { return image()->getPosition(); }
    attackInfo effectAttackInfo() override { return Character::getAttackInfo(AttackKey::none()); }
    void attacked(const combatResult&) override {}

    const std::shared_ptr<Mirror>& mirror() const { return mirror_; }
    const std::shared_ptr<attackEffect>& attackEffectPool() const { return attackEffectPool_; }
    const GroundShadow& shadow() const { return shadow_; }
    // The swing under way, 0 outside a combo.
    int swing() const { return swing_; }

private:
    void emerge();
    void fadeOut(const std::shared_ptr<Character>& keep);
    void play(const char* action);
    void swingAt(int k);
    void endMoves();

    std::shared_ptr<Mirror> mirror_;
    std::shared_ptr<attackEffect> attackEffectPool_;
    GroundShadow shadow_;
    int swing_ = 0;
    plat::TweenHandle move_, shadowMove_, fade_;
};

}  // namespace ov
