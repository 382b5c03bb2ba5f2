#pragma once
// Development fighters for "dev.combat": a sheet actor that shows sparks and
// numbers for every hit it takes, and a strike that lands on its target at a
// fixed beat. They stand in for the heroes and enemies until those exist.

#include <memory>
#include <string>

#include "actors/base/character.h"
#include "battle/collision/collisiontype.h"
#include "battle/contract/damagetext.h"
#include "battle/contract/hiteffect.h"
#include "platform/app/owner_scope.h"

namespace ov {

class DevFighter : public Character, public TouchSource, public EnemyInfoSource {
public:
    DevFighter(ActorServices& services, std::string name, collisiontype::Category category);

    // Builds the actor standing at (x, y) in the given layer.
    void build(layerSetter& layers, double x, double y, const std::string& layer);
    bool hit(const combatResult& result) override;
    bool alive() const override { return Character::alive(); }
    attackInfo getAttackInfo(const AttackKey& key) override { return Character::getAttackInfo(key); }
    enemyInfo getInfo() override;
    void removeAll() override;

    damagetext& numbers() { return *damageText_; }
    hiteffect& sparks() { return *hitEffect_; }

private:
    std::string name_;
    collisiontype::Category category_;
    std::unique_ptr<damagetext> damageText_;
    std::unique_ptr<hiteffect> hitEffect_;
};

// A strike sprite that moves onto its target every `beatMs` for one frame
// and away again, so each beat begins one contact. A hero's strike is its
// own owner (an attack effect); an enemy's belongs to the enemy.
class DevStrike : public StageFigure, public StrikeSource, public std::enable_shared_from_this<DevStrike> {
public:
    DevStrike(plat::App& app, Character& attacker, const Character& target, collisiontype::Category category);
    ~DevStrike() override;

    // Lands first at firstMs, then every beatMs; beats 0 lands for ever.
    void build(layerSetter& layers, double firstMs, double beatMs, int beats);
    attackInfo getAttackInfo(const plat::DisplayObject&) override { return attacker_.getAttackInfo(); }
    std::optional<conditionInfo> getConditionInfo(int skillId) override;
    void attacked(const combatResult&, const plat::DisplayObject&) override {}
    void removeAll();

    const std::shared_ptr<plat::Rect>& sprite() const { return sprite_; }

private:
    void land();

    plat::App& app_;
    Character& attacker_;
    const Character& target_;
    collisiontype::Category category_;
    std::shared_ptr<plat::Rect> sprite_;
    plat::TimerHandle beat_, away_;
    plat::OwnerScope scope_;
};

}  // namespace ov
