#pragma once
// AutoAttack: the hero's repeated attack, switched on by the `auto` button
// (then the player no longer fights by hand) or held with the attack button.
// Both repeat at the hero's autoAttackDelay in the owner's named timers
// "autoCombatTimer" and "attackTimer"; a held attack waits while auto runs.

#include "core/scenery/playscenebase.h"
#include "platform/app/life_token.h"

namespace ov {

class BattleAssembly;

class AutoAttack {
public:
    AutoAttack(plat::App& app, playscenebase& owner, BattleAssembly& parts);

    // A new battle is fought by hand until auto is switched on.
    void setInit() { handControl_ = true; }
    void setAuto(bool on);
    void onAttack();
    void offAttack();
    // A hidden battle attacks no more.
    void stop();

    bool handControl() const { return handControl_; }

private:
    void attack();

    plat::App& app_;
    playscenebase& owner_;
    BattleAssembly& parts_;
    bool handControl_ = true;
    plat::LifeToken alive_;
};

}  // namespace ov
