#pragma once
// The numbers an actor fights with: the stats its class supplies before
// its first setInit, and the boosts its conditions raise during a battle.

#include <map>
#include <optional>

#include "battle/contract/combat_records.h"

namespace ov {

// Supplied by the actor's class (from its table or the final stats).
struct ActorStats {
    double maxHp = 0, maxMp = 0;
    double normalAttackMinDmg = 0, normalAttackMaxDmg = 0;
    double skillAttackMinDmg = 0, skillAttackMaxDmg = 0;
    double hyperAttackMinDmg = 0, hyperAttackMaxDmg = 0;
    int attackElement = kElementNone, defenseElement = kElementNone;
    double criticalRate = 0, criticalDmg = 0, guardBreakAtt = 0, bossAttIncrease = 0;
    std::optional<double> attributeIncrease;
    double atkStatus = 1, defStatus = 1;
    double physicalPierceRate = 0, magicalPierceRate = 0;
    double physicalResistRate = 0, magicalResistRate = 0;
    double physicalDefense = 0, magicalDefense = 0;
    double darkDefenseIncrease = 0, lightDefenseIncrease = 0, earthDefenseIncrease = 0, waterDefenseIncrease = 0,
           fireDefenseIncrease = 0;
    double autoGuardRate = 0;
    bool isBoss = false;
    bool isStunImmune = false;
    std::map<int, resistRow> actionResistTable;
};

// Raised by the conditions; setInit clears them.
struct ActorBoosts {
    double damageIncrease = 0;
    bool damageIncreaseOnSkill1 = false, damageIncreaseOnSkill3 = false;
    double criticalDamageIncrease = 0, criticalRateIncrease = 0;
    bool weaken = false;
    double berserkDmgUp = 0;
};

}  // namespace ov
