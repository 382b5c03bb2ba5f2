/*
 * Builds the hero for a character number and wraps it, together with the services it is made from,
 * as a village figure.
 */
#include "screens/village/villagehero.h"

#include "actors/heroes/heroregistry.h"
#include "core/scenery/layersetter.h"
#include "platform/runtime/runtime.h"

namespace ov {

VillageHero::VillageHero(GameContext& context, ModuleNetwork& network)
    : data_(network),
      actorServices_{context, context.app(), context.runtime().random(), placements_, context.runtime().physics()},
      heroServices_{context.runtime(), data_, nullptr} {}

std::unique_ptr<VillageHero> VillageHero::create(GameContext& context, ModuleNetwork& network, int charNo,
                                                 layerSetter& layers) {
    std::unique_ptr<VillageHero> figure(new VillageHero(context, network));
    figure->hero_ = heroClassTable(charNo, figure->actorServices_, figure->heroServices_);
    // The constructor leaves hero_ empty and the forwarding methods don't check it, so a figure
    // without a hero is dropped here.
    if (!figure->hero_) return nullptr;
    figure->hero_->initialize(&layers, nullptr);
    return figure;
}

}  // namespace ov
