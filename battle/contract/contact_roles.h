#pragma once
// What the contact dispatch asks of the object behind each body (the body's
// owner link). One object may play several roles; the dispatch finds a role
// by casting the owner, and a body whose owner plays no role is left alone.

#include <optional>

#include "battle/contract/combat_records.h"
#include "platform/display/node.h"

namespace ov {

// How an actor is asked for its attack record: nothing (the current row), an
// action name (that row becomes current) or the body that touched the hero
// (an actor whose attack does more than pick a row reacts to that).
struct AttackKey {
    std::optional<std::string> name;
    const plat::DisplayObject* body = nullptr;

    static AttackKey none() { return {}; }
    static AttackKey action(std::string n) { return {std::move(n), nullptr}; }
    static AttackKey touching(const plat::DisplayObject& b) { return {std::nullopt, &b}; }
};

// Anything that takes conditions (actors; the combo counter's hero).
class ConditionTarget {
public:
    virtual ~ConditionTarget() = default;
    virtual void setCondition(const conditionRecord& record) = 0;
};

// Owner of a hero attack-effect sprite.
class StrikeSource {
public:
    virtual ~StrikeSource() = default;
    // The attack record taken when that sprite was shown.
    virtual attackInfo getAttackInfo(const plat::DisplayObject& sprite) = 0;
    virtual std::optional<conditionInfo> getConditionInfo(int skillId) = 0;
    // An accepted hit of that sprite.
    virtual void attacked(const combatResult& result, const plat::DisplayObject& sprite) = 0;
};

// A body that can be hit: an enemy, a treasure box, the hero.
class HitTarget : public ConditionTarget {
public:
    virtual bool alive() const = 0;
    // Nothing: the resist row of action type 1.
    virtual hitInfo getHitInfo(std::optional<int> actionType = std::nullopt) = 0;
    virtual void autoGuard() = 0;
    // False when the body is no real target (fireball, obstacle).
    virtual bool hit(const combatResult& result) = 0;
};

// A body that hurts the hero by touching it: an enemy, an arrow, an enemy's attack effect.
class TouchSource {
public:
    virtual ~TouchSource() = default;
    virtual bool alive() const = 0;
    virtual attackInfo getAttackInfo(const AttackKey& key) = 0;
    virtual enemyInfo getInfo() = 0;
};

// What the enemy panel shows of a struck body.
class EnemyInfoSource {
public:
    virtual ~EnemyInfoSource() = default;
    virtual enemyInfo getInfo() = 0;
};

// A drop the hero picks up.
class DropPickup {
public:
    virtual ~DropPickup() = default;
    virtual void gotByPc() = 0;
    // Gold credited on pick-up (0 for boxes and stones).
    virtual double amount() const = 0;
};

}  // namespace ov
