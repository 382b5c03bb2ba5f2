/*
 * Builds heroes outside battle by passing a hero number to the class table along with service
 * bundles that this object owns.
 */
#include "screens/common/screenhero.h"

#include "actors/heroes/heroregistry.h"
#include "online/gateway/module_network.h"

namespace ov {

// The two service bundles are built from data_ and placements_, so those members must stay
// declared before them.
ScreenHero::ScreenHero(GameContext& context, ModuleNetwork& network)
    : network_(network),
      data_(network),
      actorServices_{context, context.app(), context.runtime().random(), placements_, context.runtime().physics()},
      heroServices_{context.runtime(), data_, nullptr} {}

std::shared_ptr<PlayerCharacter> ScreenHero::build(layerSetter* layers, BattleManagerPort* manager) {
    return build(network_.getCurrentCharacter(), layers, manager);
}

std::shared_ptr<PlayerCharacter> ScreenHero::build(int code, layerSetter* layers, BattleManagerPort* manager) {
    auto hero = heroClassTable(code, actorServices_, heroServices_);
    // An unknown number gives null, which goes back to the caller uninitialised.
    if (hero) hero->initialize(layers, manager);
    return hero;
}

}  // namespace ov
