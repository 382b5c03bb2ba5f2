#pragma once
// The combat formula: one contact resolved from the attacker's and the
// defender's records. Five draws are made on every call, always in this
// order: pierce, resist, critical, auto-guard, raw damage.

#include "battle/contract/combat_records.h"
#include "platform/app/random.h"

namespace ov::combatsystem {

inline constexpr int kRollSides = 10000;
inline constexpr double kDefenceCurve = 6000;

// A draw of 1..10000 that succeeds below rate x 100.
bool roll(plat::Random& draws, double ratePercent);
// 2 strong, 0.5 weak, 1 neutral.
double elementMultiplier(int attackElement, int defenceElement);
combatResult combat(const attackInfo& attack, const hitInfo& hit, plat::Random& draws);

}  // namespace ov::combatsystem
