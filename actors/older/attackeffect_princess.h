#pragma once
// class.attackeffect_princess (label "PrincessAttackEffect"): the attack
// effects made for the princess prototype. Its table replaces the pool's
// whole and holds only sprite options: one overall scale, seven sequences,
// seven animations with their blend, delay and body. It gives no scale
// pairs, offsets or linger times, so the current pool shows none of them.
// The pool's own defaults were the same data with a lumo sequence and the
// offsets; both tables are built here.

#include "actors/effects/attackeffect.h"

namespace ov {

class attackeffect_princess : public attackEffect {
public:
    static constexpr const char* kModule = "class.attackeffect_princess";
    static constexpr const char* kLabel = "PrincessAttackEffect";
    static constexpr double kScale = 3;

    explicit attackeffect_princess(GameContext& context);
};

// The princess pool's table.
EffectTable princessEffectTable();

// The attack-effect pool's own defaults: the princess data with the lumo
// sequence, animation and body and the offsets, and the class fields below.
struct AttackEffectDefaults {
    static constexpr const char* kClass = "Character";
    static constexpr const char* kIsName = "princess";
    EffectTable table;
};
AttackEffectDefaults attackEffectDefaults();

}  // namespace ov
