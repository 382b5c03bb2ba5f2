#pragma once
// "toffemissile": a fireball with a flickering glow that explodes when it
// touches the hero. An exploding missile neither dies (no experience, no
// drops) nor counts as missed: it is simply gone.

#include "actors/hazards/fireball.h"
#include "platform/app/tween.h"

namespace ov {

class ToffeMissile : public Fireball {
public:
    static constexpr const char* kGlowFrame = "eff_bosstoffe_boomeff";
    static constexpr double kGlowOffsetX = 180, kGlowOffsetY = -30;
    // One flicker: alpha 1 down to 0.4 in 30 ms, back up to 1 in 10 ms.
    static constexpr double kDimMs = 30, kBrightenMs = 10, kDimAlpha = 0.4;
    static constexpr const char* kTweenTag = "ToffeMissile";

    using Fireball::Fireball;
    ~ToffeMissile() override;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void setInit(std::optional<double> line) override;
    attackInfo getAttackInfo(const AttackKey& key) override;
    bool hit(const combatResult& result) override;
    void die() override;
    void dispose() override;
    void removeAll() override;

    // The glow at the missile's head.
    const std::shared_ptr<plat::Sprite>& eff() const { return eff_; }
    bool exploding() const { return exploding_; }

private:
    void explode();
    void stopFlicker();

    std::shared_ptr<plat::Sprite> eff_;
    std::shared_ptr<plat::Tweenable> flickerPhase_;
    plat::TweenHandle flicker_;
    bool exploding_ = false;
};

}  // namespace ov
