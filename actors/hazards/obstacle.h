#pragma once
// "obstacle": stands on the ground and scrolls with it. Hits, pushes and
// conditions never move or hurt it; only an attack that deletes obstacles
// destroys it. Its touch hurts the hero.

#include "actors/enemies/shadowsoldier.h"

namespace ov {

class Obstacle : public ShadowSoldier {
public:
    using ShadowSoldier::ShadowSoldier;

    void run() override;
    bool hit(const combatResult& result) override;
    void setCondition(const conditionRecord&) override {}
    void refreshSpeed() override;

private:
    void destroy() { ShadowSoldier::die(); }
};

}  // namespace ov
