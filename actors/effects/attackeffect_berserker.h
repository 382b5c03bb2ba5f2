#pragma once
// The Berserker's effect pool: mirrored blade slashes, the skill-2 hand that
// no swing cancels, and the staggered blasts of the hyper attack across the screen.

#include "actors/effects/attackeffect.h"

namespace ov {

class BerserkerAttackEffect : public attackEffect {
public:
    static constexpr double kBlastY = 190;

    explicit BerserkerAttackEffect(GameContext& context);

    void initialize(layerSetter* layers, EffectOwner& owner) override;
    EffectSprite* showAttackEffect(const std::string& aniName, int level = 0) override;
    void hideBlackBg() override { attackEffect::hideBlackBg(); }

private:
    HeroEffectOwner* hero_ = nullptr;
};

}  // namespace ov
