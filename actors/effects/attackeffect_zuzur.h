#pragma once
// Zuzur's effect pool: mirrored twin-sword slashes, the two marks of the
// attack-up buff, and the scripted moon show of the hyper attack.

#include "actors/effects/attackeffect.h"

namespace ov {

class attackeffect_zuzur : public attackEffect {
public:
    static constexpr double kBlastMs = 2960;
    static constexpr double kShowMs = 3700;

    explicit attackeffect_zuzur(GameContext& context);

    void initialize(layerSetter* layers, EffectOwner& owner) override;
    // The moon show of a hyper of that level (capped at 3), timed from the call.
    void hyperEffect(int level);
    EffectSprite* showAttackEffect(const std::string& aniName, int level = 0) override;
    std::optional<conditionInfo> getConditionInfo(int) override { return std::nullopt; }
    void removeAll() override;

private:
    void showMark(EffectSprite& mark);
    void fade(const std::shared_ptr<plat::DisplayObject>& target, double to, double ms);
    void fadeColours(double from, double to, double ms);
    void step(double atMs, std::function<void()> fn);

    HeroEffectOwner* hero_ = nullptr;
    EffectSprite* targetEff_ = nullptr;
    EffectSprite* d_obj_ = nullptr;
    std::shared_ptr<plat::Rect> hyperBg_;
    std::shared_ptr<plat::Sprite> moon1_, moon2_;
    // The show's timers: not held by a pause.
    std::vector<plat::TimerHandle> showTimers_;
};

}  // namespace ov
