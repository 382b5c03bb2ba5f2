#pragma once
// "treasurebox": rests on the ground and scrolls with it. Hero attacks hit
// it like an enemy (knock-back, death, drops); its touch hurts nobody.

#include "actors/enemies/shadowsoldier.h"

namespace ov {

class TreasureBox : public ShadowSoldier {
public:
    using ShadowSoldier::ShadowSoldier;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void run() override;
    void refreshSpeed() override;
};

}  // namespace ov
