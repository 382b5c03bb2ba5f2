#pragma once
// "dev.older": the older battle modules that nothing in the game loads, on
// placeholder art: the older input bar and top bar over the older battle
// state, and the toffee pet beside a Zuzur figure. The scene itself stands
// in for what those modules expect of an older battle (a hero, an actor
// base); it reads placeholder art from the resource directory.

#include <memory>
#include <vector>

#include "actors/base/condition_placements.h"
#include "actors/heroes/playercharacter.h"
#include "actors/olderpets/pet_toffee.h"
#include "battle/older/globalstate.h"
#include "battle/older/inputui.h"
#include "battle/older/topui.h"
#include "core/game_context.h"
#include "core/scenery/layersetter.h"
#include "platform/scene/scene.h"

namespace ov {

class DevOlderScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.older";
    static constexpr double kHeroX = 300, kFootY = 480;

    explicit DevOlderScene(GameContext& context);
    ~DevOlderScene() override;

    void create(const plat::Json& params) override;
    void destroy() override;

    const inputui& inputBar() const { return *input_; }
    const topui& topBar() const { return *top_; }
    const pet_toffee& pet() const { return *pet_; }
    const PlayerCharacter& hero() const { return *hero_; }

private:
    class OlderHeroStandIn;
    class ActorBaseStandIn;

    GameContext& context_;
    plat::Runtime& runtime_;
    conditionPlacements placements_;
    std::unique_ptr<HeroData> data_;
    ActorServices actorServices_;
    HeroServices heroServices_;
    layerSetter layers_;
    std::unique_ptr<OlderHeroStandIn> olderHero_;
    std::unique_ptr<ActorBaseStandIn> actorBase_;
    std::unique_ptr<globalState> state_;
    std::unique_ptr<inputui> input_;
    std::unique_ptr<topui> top_;
    std::shared_ptr<PlayerCharacter> hero_;
    std::shared_ptr<pet_toffee> pet_;
};

}  // namespace ov
