#pragma once
// meleeCharacterClass: the hero base of the sword fighters. A four-step
// ground combo and up to three jump attacks per jump replace the ranged
// attack; a swing that connected pays RECOVERMP once; every new swing,
// accepted skill or jump clears the earlier effects (noCancel ones stay).

#include "actors/heroes/playercharacter.h"

namespace ov {

class meleeCharacterClass : public PlayerCharacter {
public:
    static constexpr int kComboSteps = 4;

    using PlayerCharacter::attack;
    using PlayerCharacter::PlayerCharacter;

    AttackOutcome attack() override;
    bool skill(int n) override;
    bool jump() override;

private:
    void swing(int step);
    // Pays for a swing that connected, once: the flag goes with the payment.
    void payConnectedSwing();

    int subState_ = 0;  // the combo step under way
};

}  // namespace ov
