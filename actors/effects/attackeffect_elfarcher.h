#pragma once
// Elfarcher's effect pool: arrows that fly to x 800 and vanish at their first
// enemy (2 MP when they struck), the light trap laid at a fixed place for
// 5000 ms, and the random barrage of the hyper attack. Pause and resume hold
// and release only this pool's own tweens.

#include "actors/effects/attackeffect.h"

namespace ov {

class attackeffect_elfarcher : public attackEffect {
public:
    static constexpr double kFlightEndX = 800;
    static constexpr double kFlightMs = 300;
    static constexpr double kTrapX = 600, kTrapY = 400;
    static constexpr double kTrapMs = 5000;
    static constexpr double kTrapDelayMs = 210;
    static constexpr double kBlinkMs = 200;

    explicit attackeffect_elfarcher(GameContext& context);

    void initialize(layerSetter* layers, EffectOwner& owner) override;
    EffectSprite* showAttackEffect(const std::string& aniName, int level = 0) override;
    void strikeAccepted(const combatResult& result, EffectSprite& effect) override;
    std::optional<conditionInfo> getConditionInfo(int skillId) override;
    void disappear(EffectSprite& effect) override;
    void pause() override;
    void resume() override;
    void removeAll() override;

    // The skill-1 traps laid.
    const std::vector<EffectSprite*>& traps() const { return traps_; }

protected:
    attackeffect_elfarcher(GameContext& context, EffectTable table);
    // One shot: flying to x 800, or standing where it shows.
    EffectSprite& shot(const std::string& aniName, bool flying, double dx, double dy);
    HeroEffectOwner* hero() const { return hero_; }

private:
    void layTrap();
    void blink(EffectSprite& trap, double to);
    void fly(EffectSprite& arrow);

    HeroEffectOwner* hero_ = nullptr;
    std::shared_ptr<plat::Group> overGroup_;
    std::vector<EffectSprite*> traps_;
};

// The tables of the bow, with the sequences on a sheet of that layout.
EffectTable elfarcherTable(EffectTable sheet);

}  // namespace ov
