#pragma once
// "wolf": walks to x 600, then leaps at the hero with a glow; a wolf that
// lands (or recovers) at x 600 or closer leaps again at once.

#include "actors/enemies/shadowsoldier.h"

namespace ov {

class Wolf : public ShadowSoldier {
public:
    static constexpr double kJumpPos = 600;
    static constexpr double kLeapX = -19, kLeapY = -12;
    static constexpr double kLumoOffsetX = 100, kLumoOffsetY = 20;
    static constexpr const char* kLumoFrame = "eff_princess_lumo_01";
    static constexpr int kLumoFrames = 5;
    static constexpr double kLumoMs = 500;

    using ShadowSoldier::ShadowSoldier;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void setInit(std::optional<double> line) override;
    void run() override;
    bool hit(const combatResult& result) override;
    void gotDown() override;
    void die() override;
    void dispose() override;

    const std::shared_ptr<plat::Sprite>& lumoEffect() const { return lumoEffect_; }

private:
    void normalRun() { ShadowSoldier::run(); }
    void setJumpTrigger();
    void jump();
    void showLumo();
    void hideLumo();

    double jumpPos_ = kJumpPos;
    std::shared_ptr<plat::Sprite> lumoEffect_;
};

}  // namespace ov
