#pragma once
// Coil's effect pool: the bow's shots on the gun sheet, with invisible
// bullets that only show their muzzle flash.

#include "actors/effects/attackeffect_elfarcher.h"

namespace ov {

class CoilAttackEffect : public attackeffect_elfarcher {
public:
    static constexpr double kFlashMs = 150;
    static constexpr double kSecondFlashMs = 250;

    explicit CoilAttackEffect(GameContext& context);

    void initialize(layerSetter* layers, EffectOwner& owner) override;
    EffectSprite* showAttackEffect(const std::string& aniName, int level = 0) override;

    // The muzzle flash.
    const EffectSprite* gunEff() const { return gunEff_; }

private:
    void flash();

    EffectSprite* gunEff_ = nullptr;
};

}  // namespace ov
