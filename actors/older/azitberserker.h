#pragma once
// scene.azitscene.berserker (label "Zuzur"): an older copy of the Zuzur hero
// kept among the hideout modules. It plays Zuzur's table under hero number
// 20003, so it takes the Berserker's action rows, cut-in and hyper charge,
// and its table has no base dress atlas or base skeleton: it is built with
// skinFix, or with a worn dress that brings its own skeleton. Skill and
// hyper rows are scaled once more by their skill values.

#include "actors/heroes/zuzur.h"

namespace ov {

class AzitBerserker : public Zuzur {
public:
    static constexpr const char* kModule = "scene.azitscene.berserker";
    static constexpr const char* kLabel = "Zuzur";
    static constexpr int kCharNo = 20003;

    AzitBerserker(ActorServices& services, HeroServices& hero);

    std::pair<double, double> getAttackDamage(const actionRow& row) override;
};

}  // namespace ov
