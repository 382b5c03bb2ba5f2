#pragma once
// Elfarcher (20002): a bow. Each attack looses a volley of three arrows, a
// jump attack one arrow; skill 2 lays the light trap; the hyper is a barrage.
// At every arming the hero registers its combo entry with the battle.

#include "actors/heroes/playercharacter.h"

namespace ov {

class Elfarcher : public PlayerCharacter {
public:
    static constexpr int kCharNo = 20002;
    static constexpr double kFullHyperMs = 5600, kHyperMs = 2600;
    static constexpr double kFullHyperPoseDelayMs = 800;
    static constexpr int kComboSkill = 2, kComboEvery = 20;

    Elfarcher(ActorServices& services, HeroServices& hero);

    using PlayerCharacter::attack;
    using PlayerCharacter::setInit;
    void setInit(std::optional<int> stageId) override;
    int hyper() override;
    AttackOutcome attack() override;
    bool skill(int n) override;

    // The combo entry from the second row of the skill table; nothing without that row.
    std::optional<comboCheckEntry> comboEntry();

protected:
    Elfarcher(ActorServices& services, HeroServices& hero, int heroNumber);
};

}  // namespace ov
