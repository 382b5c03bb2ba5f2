#pragma once
// evolveeff: the full-screen evolve animation. A skeleton, light sprites, a
// particle burst and the item's picture play for two seconds, then a white
// flash covers the screen; under the flash the owner shows its result, and
// the flash fades away.

#include <functional>
#include <memory>
#include <vector>

#include "core/scenery/spine.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class ParticleEmitter;
class Runtime;
}  // namespace plat

namespace ov {

class ItemImage;
class ModuleNetwork;

class EvolveEff : public UIBase {
public:
    static constexpr double kPlayMs = 2000, kFlashInMs = 500, kFlashOutMs = 300, kGlowMs = 1000;

    EvolveEff(GameContext& context, ModuleNetwork& network);
    ~EvolveEff() override;

    void initialize() override;
    // Plays the effect for the item; `after` runs when the flash covers the
    // screen, `ended` once the flash is gone.
    void show(const plat::Json& equipNo, std::function<void()> after, std::function<void()> ended = {});
    void stop() override;
    void removeAll() override;

    const std::shared_ptr<plat::Rect>& white() const { return white_; }
    const std::shared_ptr<plat::Group>& effectGroup() const { return group_; }

private:
    void flash();
    void pulseGlow(double alpha);

    ModuleNetwork& network_;
    std::shared_ptr<plat::Group> group_;
    std::shared_ptr<Spine> skeleton_;
    std::shared_ptr<plat::ParticleEmitter> emitter_;
    std::shared_ptr<plat::Sprite> target_, glow_, sparks_;
    std::shared_ptr<ItemImage> picture_;
    std::shared_ptr<plat::Rect> white_;
    std::function<void()> afterFunc_, ended_;
    plat::TimerHandle wait_;
    std::vector<plat::TweenHandle> tweens_;
    plat::LifeToken alive_;
};

}  // namespace ov
