#pragma once
// "dev.heroes": a development scene with the four heroes standing as figures
// and Zuzur's level-3 cut-in playing every four seconds from 3400 ms (so
// frame 240 shows it). Sample stats stand in for the player data; the art
// is the placeholder art in the resource directory (ov_placeholder --out).

#include <memory>
#include <vector>

#include "actors/base/character.h"
#include "actors/base/condition_placements.h"
#include "actors/heroes/cutin.h"
#include "actors/heroes/herodata.h"
#include "actors/heroes/playercharacter.h"
#include "core/globals.h"
#include "core/scenery/layersetter.h"
#include "platform/app/owner_scope.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace ov {

class DevHeroesScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.heroes";
    static constexpr double kFootY = 630;
    static constexpr double kFirstCutInMs = 3400;
    static constexpr double kCutInEveryMs = 4000;

    // The shared record's art folder is pointed at the packs when it names none.
    explicit DevHeroesScene(GameContext& context);
    ~DevHeroesScene() override;

    void create(const plat::Json& params) override;
    void destroy() override;

    // The figures' x, left to right (20001 to 20004).
    static double figureX(int index) { return 130 + 230 * index; }

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    Globals& state_;
    std::unique_ptr<HeroData> data_;
    conditionPlacements placements_;
    ActorServices actorServices_;
    HeroServices heroServices_;
    layerSetter layers_;
    std::vector<std::shared_ptr<PlayerCharacter>> figures_;
    std::shared_ptr<cutin> cutIn_;
    plat::TimerHandle cutInTimer_;
    plat::OwnerScope scope_;
};

}  // namespace ov
