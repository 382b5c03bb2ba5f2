#pragma once
// Zuzur (20001): twin swords. Skill 3 is a ten-second attack-up buff that
// lets the hero act at once; the hyper is a 3700 ms moon show that slows the
// enemies to 2 % and, at level 3, hits two and a half times as hard.

#include "actors/heroes/meleecharacter.h"

namespace ov {

class attackeffect_zuzur;

class Zuzur : public meleeCharacterClass {
public:
    static constexpr int kCharNo = 20001;
    static constexpr double kReturnMs = 3700;
    static constexpr double kEnemySlow = 0.02;
    static constexpr double kFullHyperDamage = 2.5;
    static constexpr double kBuffMs = 10000;

    Zuzur(ActorServices& services, HeroServices& hero);

    using PlayerCharacter::setInit;
    void setInit(std::optional<int> stageId) override;
    int hyper() override;
    std::pair<double, double> getAttackDamage(const actionRow& row) override;
    bool skill(int n) override;

protected:
    std::optional<conditionInfo> getConditionInfo(int skillNumber) override;
    // For the hideout's older copy, which brings its own table.
    Zuzur(ActorServices& services, HeroServices& hero, HeroInitTable table);

    // The level-3 hyper's damage factor while its show runs.
    double hyperDmgIncrease_ = 1;

private:
    void beginShow(int levelNow);
    attackeffect_zuzur& pool() const;
};

}  // namespace ov
