#pragma once
// The records one contact is resolved from and into, and the condition and
// combo records that travel between the battle parts. Rates and "percent"
// fields are percentages; pushes are points per frame; times are ms.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace ov {

// Element codes: 0 none, 1 dark, 2 light, 3 earth, 4 water, 5 fire.
inline constexpr int kElementNone = 0;
inline constexpr int kElementDark = 1;
inline constexpr int kElementLight = 2;
inline constexpr int kElementEarth = 3;
inline constexpr int kElementWater = 4;
inline constexpr int kElementFire = 5;

// Attack kinds.
inline constexpr int kPhysicalAttack = 1;
inline constexpr int kMagicalAttack = 2;

// The attacker's record for one hit, fields in the order an actor fills them.
struct attackInfo {
    int element = kElementNone;
    double criticalDmg = 0;
    double guardBreakAtt = 0;
    double bossAttIncrease = 0;
    std::optional<double> attributeIncrease;  // absent for a hero without an attack element
    double atkStatus = 1;
    double minDmg = 0, maxDmg = 0;
    int attackType = kPhysicalAttack;
    double hyperCharge = 0;
    int skillId = 0;
    int actionType = 1;  // 0: conditions only; 1-3: the defender's resist row
    double pushX = 0, pushY = 0;
    double stiff = 0;
    std::string obstacleDelete = "FALSE", fireballDelete = "FALSE";
    double physicalPierceRate = 0, magicalPierceRate = 0;
    double criticalRate = 0;
};

// The defender's condition flags that change the damage it takes.
struct hitConditions {
    bool weaken = false;
    bool damageIncreaseOnSkill3 = false;  // skill 7 hits twice as hard
    bool damageIncreaseOnSkill1 = false;  // skill 11 hits x1.4
};

// The defender's record, for the resist row the attack's action type picks.
struct hitInfo {
    int element = kElementNone;
    double physicalDefense = 0, magicalDefense = 0;
    double darkDefenseIncrease = 0, lightDefenseIncrease = 0, earthDefenseIncrease = 0, waterDefenseIncrease = 0,
           fireDefenseIncrease = 0;
    double defStatus = 1;
    double physicalResistRate = 0, magicalResistRate = 0;
    double autoGuardRate = 0;
    bool isBoss = false;
    double resistX = 0, resistY = 0, resistStiff = 0;
    hitConditions conditions;
};

// The outcome of one contact.
struct combatResult {
    bool ifAutoGuard = false;
    bool ifPierce = false;
    bool ifResist = false;
    bool ifCritical = false;
    int attackType = kPhysicalAttack;
    int actionType = 1;
    int damage = 1;  // at least 1
    double resultX = 0;  // may be negative: pushed towards the hero
    double resultY = 0;  // at least 0
    double resultStiff = 0;  // at least 0
    double hyperCharge = 0;
    std::string obstacleDelete = "FALSE", fireballDelete = "FALSE";
    int skillId = 0;
};

// Push resistance of one action type.
struct resistRow {
    double x = 0, y = 0, stiff = 0;
};

// Values a condition kind reads; whoever builds the record fills the ones it needs.
struct conditionInfo {
    double slowPercent = 0;  // slow: percent taken off the move speed
    double attackUp = 0;  // attack up and berserk: percent added to the damage range
    double criticalRateInc = 0;  // critical rate up
    double criticalDmgInc = 0;  // critical damage up
    double hpIncrease = 0;  // berserk: percent of maximum HP healed at once
    double criticalRateUp = 0;  // berserk: points added to the critical rate
};

// Condition kinds.
enum conditionKind : int {
    kWeaken = 1,
    kSlowMoveSpeed = 2,
    kMarkForSkill7 = 3,
    kNoAction = 4,
    kAttackUp = 5,
    kCriticalRateUp = 6,
    kCriticalDamageUp = 7,
    kStun = 8,
    kMarkForSkill11 = 9,
    kBerserk = 10,
};

// A buff or debuff handed to an actor; the skill and the kind name one slot.
struct conditionRecord {
    struct change {
        int id = kNoAction;
        std::optional<conditionInfo> info;
        std::optional<double> duration;  // absent: never runs out
        bool on = true;  // false switches the slot off
    };
    int skillId = 0;
    change condition;
};

// A combo entry: every `multiple`-th hit puts `conditions` on the hero.
struct comboCheckEntry {
    std::string eventType = "condition";
    int skillId = 0;
    int multiple = 1;
    conditionInfo info;
    double duration = 0;
    std::vector<int> conditions;
};

// What an enemy shows on the enemy panel.
struct enemyInfo {
    double hp = 0, maxHp = 0;
    std::string faceFileName = "none";  // "none": the panel shows nothing
    std::string name;
    int element = kElementNone;
};

// One action of one hero (a row of the battle action table). Rows are shared
// between every caller that asked for them.
struct actionRow {
    int characterId = 0;
    int actionID = 0;
    std::string attackName;
    int increaseType = 0;  // 0 normal, 1 skill, 2 hyper damage range
    int skillID = 0;
    int attackType = kPhysicalAttack;
    int actionType = 1;
    double hyperCharge = 0;
    double pushX = 0, pushY = 0;
    plat::Json stiff;  // read as a number where used; anything else counts as 0
    std::string fireballDelete = "FALSE", arrowDelete = "FALSE", obstacleDelete = "FALSE";
};
using actionRowRef = std::shared_ptr<actionRow>;

}  // namespace ov
