/*
 * Gives contact and combat code both sides of a strike, plus something to pick up, without real
 * characters behind them. Each object is a stage figure that answers with values a test has put in
 * its public fields and logs the question under its own name. With one log shared between them,
 * the lines show the order in which an owner and its targets were called. Results passed in are
 * logged, but they do not change health or life.
 */
#pragma once
// Recording stand-ins for the objects behind bodies: an attack-effect owner,
// a hit target that can also touch the hero and show on the enemy panel, and
// a drop. Calls go to a shared log, prefixed by the object's name.

#include <memory>
#include <string>
#include <vector>

#include "battle/contract/contact_roles.h"
#include "core/scenery/stagefigure.h"
#include "tests/battle/support/recording_ports.h"

namespace ov::testing {

// The answers do not depend on the display object or the skill id passed in: each call returns the
// current attack or info.
class RecordingEffectOwner : public StageFigure, public StrikeSource {
public:
    RecordingEffectOwner(std::string called, std::shared_ptr<CallLog> shared)
        : name(std::move(called)),
          log(std::move(shared)) {}
    attackInfo getAttackInfo(const plat::DisplayObject&) override {
        note("getAttackInfo");
        return attack;
    }
    std::optional<conditionInfo> getConditionInfo(int skillId) override {
        note("getConditionInfo " + std::to_string(skillId));
        return info;
    }
    void attacked(const combatResult& result, const plat::DisplayObject&) override {
        note("attacked " + std::to_string(result.damage));
    }

    attackInfo attack;
    // Empty by default, so the owner offers no condition until a test sets one.
    std::optional<conditionInfo> info;
    std::string name;
    std::shared_ptr<CallLog> log;

private:
    void note(const std::string& line) { log->push_back(name + "." + line); }
};

// One object plays several roles, so code that reaches it through different interfaces still finds
// the same state and log.
class RecordingTarget : public StageFigure, public HitTarget, public TouchSource, public EnemyInfoSource {
public:
    RecordingTarget(std::string called, std::shared_ptr<CallLog> shared)
        : name(std::move(called)),
          log(std::move(shared)) {}
    bool alive() const override { return isAlive; }
    void setCondition(const conditionRecord& record) override {
        conditions.push_back(record);
        // Skill 7 with condition 3 on a target called "a" gives "a.setCondition 7:3".
        note("setCondition " + std::to_string(record.skillId) + ":" + std::to_string(record.condition.id));
    }
    hitInfo getHitInfo(std::optional<int> actionType) override {
        note("getHitInfo " + (actionType ? std::to_string(*actionType) : std::string("none")));
        hitInfo h = defence;
        // This overwrites whatever defence holds for weaken. With weakenOnCondition set, a call
        // before the first setCondition reports false and a call after it reports true, so the
        // order of the two calls shows in the result.
        h.conditions.weaken = weakenOnCondition && !conditions.empty();
        return h;
    }
    void autoGuard() override { note("autoGuard"); }
    // The return value comes from acceptsHits alone. A hit never clears isAlive, so a test that
    // needs a dead target must do that itself.
    bool hit(const combatResult& result) override {
        note("hit " + std::to_string(result.damage));
        return acceptsHits;
    }
    attackInfo getAttackInfo(const AttackKey& key) override {
        // Only the presence of a body in the key is logged, not which body it is.
        note(std::string("getAttackInfo ") + (key.body ? "body" : "none"));
        return attack;
    }
    enemyInfo getInfo() override {
        note("getInfo");
        enemyInfo info;
        info.name = name;
        return info;
    }

    bool isAlive = true;
    bool acceptsHits = true;
    bool weakenOnCondition = false;  // a record received makes later hits weakened
    hitInfo defence;
    attackInfo attack;
    std::vector<conditionRecord> conditions;
    std::string name;
    std::shared_ptr<CallLog> log;

private:
    void note(const std::string& line) { log->push_back(name + "." + line); }
};

// The worth can be read until the pickup, which sets it to zero.
class RecordingDrop : public StageFigure, public DropPickup {
public:
    RecordingDrop(std::string called, std::shared_ptr<CallLog> shared, double worth = 0)
        : gold(worth),
          name(std::move(called)),
          log(std::move(shared)) {}
    void gotByPc() override {
        log->push_back(name + ".gotByPc");
        // Code that needs the amount must read it before this call; afterwards amount() gives 0.
        gold = 0;
    }
    double amount() const override { return gold; }

    double gold;
    std::string name;
    std::shared_ptr<CallLog> log;
};

}  // namespace ov::testing
