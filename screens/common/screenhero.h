#pragma once
// The current hero as a figure on a screen outside battle (the title, the
// staff roll), or any hero (the hideout): the actor and hero services it
// needs, over the gateway.

#include <memory>

#include "actors/base/condition_placements.h"
#include "actors/heroes/herodata_network.h"
#include "actors/heroes/playercharacter.h"

namespace ov {

class ScreenHero {
public:
    ScreenHero(GameContext& context, ModuleNetwork& network);

    // A new hero of the player's current hero number, initialised into the
    // layer setter's "pc" layer; null for a number that is no hero.
    std::shared_ptr<PlayerCharacter> build(layerSetter* layers, BattleManagerPort* manager);
    // The same for hero `code` (the hideout shows every hero).
    std::shared_ptr<PlayerCharacter> build(int code, layerSetter* layers, BattleManagerPort* manager);

private:
    ModuleNetwork& network_;
    NetworkHeroData data_;
    conditionPlacements placements_;
    ActorServices actorServices_;
    HeroServices heroServices_;
};

}  // namespace ov
