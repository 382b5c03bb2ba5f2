#pragma once
// Berserker (20003): a blade. Skill 2 hangs the hero in a looping pose until
// its hand has struck; skill 3 arms a life-steal for the first hit that
// connects; the first death of a battle turns into berserk instead.

#include "actors/heroes/meleecharacter.h"

namespace ov {

class Berserker : public meleeCharacterClass {
public:
    static constexpr int kCharNo = 20003;
    static constexpr double kAutoAttackDelay = 220;
    static constexpr double kLifeSteal = 0.2;
    static constexpr double kBerserkInvincibleMs = 2000;
    static constexpr double kFullHyperMs = 1700, kHyperMs = 900;
    static constexpr int kBerserkSkill = 15;

    Berserker(ActorServices& services, HeroServices& hero);

    using PlayerCharacter::setInit;
    void setInit(std::optional<int> stageId) override;
    bool skill(int n) override;
    void effectEnded(const std::string& aniName) override;
    void attacked(const combatResult& result) override;
    void run() override;
    int hyper() override;
    void die() override;
    void berserk();

    // Skill 3's life-steal waits for the first hit that connects.
    bool vampire() const { return vampire_; }
    bool isBerserk() const { return isBerserk_; }

protected:
    std::optional<conditionInfo> getConditionInfo(int skillNumber) override;

private:
    bool vampire_ = false;
    bool isBerserk_ = false;
};

}  // namespace ov
