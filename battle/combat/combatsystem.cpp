/*
 * Resolves one contact from two records without keeping any state; the only thing it changes is
 * the random source it is handed. combat picks the physical or magical figures, makes its rolls,
 * then builds the damage up from the raw draw through multipliers, defence and status. The result
 * also carries the push and stiffness left after resistance. Guarding is only reported, so the
 * caller decides whether the damage is applied.
 */
#include "battle/combat/combatsystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ov::combatsystem {

namespace {

// Who beats whom on the wheel: fire over earth, earth over water, water over fire.
bool beatsOnWheel(int a, int d) {
    return (a == kElementFire && d == kElementEarth) || (a == kElementEarth && d == kElementWater) ||
           (a == kElementWater && d == kElementFire);
}

double elementDefenceIncrease(const hitInfo& hit, int element) {
    switch (element) {
        case kElementDark: return hit.darkDefenseIncrease;
        case kElementLight: return hit.lightDefenseIncrease;
        case kElementEarth: return hit.earthDefenseIncrease;
        case kElementWater: return hit.waterDefenseIncrease;
        case kElementFire: return hit.fireDefenseIncrease;
        default: return 0;
    }
}

// The share of the damage a defence takes away. A defence so negative that
// the curve has no value (D + 6000 <= 0) takes nothing away instead of
// dividing by zero or turning the damage negative.
double defenceReduction(double defence) {
    // A defence of 6000 takes away half and 2000 takes a quarter. A mildly negative one adds
    // damage: -2000 gives -2000 / 4000 = -0.5, so the hit grows by half.
    if (defence + kDefenceCurve <= 0) return 0;
    return defence / (defence + kDefenceCurve);
}

int wholeDamage(double damage) {
    // Tested before the cast, because converting a double beyond the range of int is undefined.
    // Positive infinity gives INT_MAX; NaN and negative infinity give 1.
    if (!std::isfinite(damage) || damage >= static_cast<double>(INT_MAX)) return damage > 0 ? INT_MAX : 1;
    // Rounds halves up and keeps at least 1: 12.5 becomes 13 and 0.2 becomes 1.
    return std::max(1, static_cast<int>(std::floor(damage + 0.5)));
}

}  // namespace

// A rate of 25 is compared as 2500, so the draws 1 to 2499 succeed; a rate of 0 or less has no
// draw that does.
bool roll(plat::Random& draws, double ratePercent) { return draws.range(1, kRollSides) < ratePercent * 100; }

// Light and dark are strong against each other both ways, while the wheel has a direction: fire on
// earth gives 2, earth on fire gives 0.5. Equal elements give 1.
double elementMultiplier(int a, int d) {
    if ((a == kElementLight && d == kElementDark) || (a == kElementDark && d == kElementLight)) return 2;
    if (beatsOnWheel(a, d)) return 2;
    if (beatsOnWheel(d, a)) return 0.5;
    return 1;
}

combatResult combat(const attackInfo& attack, const hitInfo& hit, plat::Random& draws) {
    const bool magical = attack.attackType == kMagicalAttack;
    const double pierceRate = magical ? attack.magicalPierceRate : attack.physicalPierceRate;
    const double resistRate = magical ? hit.magicalResistRate : hit.physicalResistRate;
    double defence = magical ? hit.magicalDefense : hit.physicalDefense;

    double m = elementMultiplier(attack.element, hit.element);
    combatResult result;
    // The rolls are made whatever the records say, so the number and order of draws stay the same
    // for each call.
    result.ifPierce = roll(draws, pierceRate);
    result.ifResist = roll(draws, resistRate);
    result.ifCritical = roll(draws, attack.criticalRate);
    result.ifAutoGuard = roll(draws, hit.autoGuardRate);

    if (attack.attributeIncrease) m *= 1 + *attack.attributeIncrease / 100;
    // Only an attack with an element meets the elemental defence: an increase of 30 multiplies by
    // 0.7, and a negative one is ignored.
    if (attack.element > 0) {
        const double increase = elementDefenceIncrease(hit, attack.element);
        if (increase > 0) m *= 1 - increase / 100;
    }

    // One draw whichever way round the range is written.
    const int low = static_cast<int>(std::trunc(attack.minDmg)), high = static_cast<int>(std::trunc(attack.maxDmg));
    double damage = draws.range(std::min(low, high), std::max(low, high));

    if (hit.conditions.weaken) damage *= 1.3;
    if (hit.conditions.damageIncreaseOnSkill3 && attack.skillId == 7) damage *= 2;
    if (hit.conditions.damageIncreaseOnSkill1 && attack.skillId == 11) damage *= 1.4;
    damage *= m;

    // Pierce and resist can both succeed; a defence of 1000 then becomes 200 and after that 400.
    if (result.ifPierce) defence /= 5;
    if (result.ifResist) defence *= 2;
    if (hit.isBoss) damage *= 1 + attack.bossAttIncrease / 100;
    if (result.ifCritical) damage *= 1 + attack.criticalDmg / 100;
    // The guard-break part is added after the defence, which therefore doesn't reduce it, but the
    // status factors below still scale it. Damage 100 against defence 2000 with guard break 10
    // gives 75 + 10 = 85.
    damage = damage * (1 - defenceReduction(defence)) + attack.guardBreakAtt;
    damage *= attack.atkStatus * hit.defStatus;

    result.damage = wholeDamage(damage);
    result.attackType = attack.attackType;
    result.actionType = attack.actionType;
    // The sideways push may go negative, while the upward push and the stiffness stop at 0: a push
    // of 5 against a resistance of 8 gives -3 for X but 0 for Y.
    result.resultX = attack.pushX - hit.resistX;
    result.resultY = std::max(attack.pushY - hit.resistY, 0.0);
    result.resultStiff = std::max(attack.stiff - hit.resistStiff, 0.0);
    result.hyperCharge = attack.hyperCharge;
    result.obstacleDelete = attack.obstacleDelete;
    result.fireballDelete = attack.fireballDelete;
    result.skillId = attack.skillId;
    return result;
}

}  // namespace ov::combatsystem
