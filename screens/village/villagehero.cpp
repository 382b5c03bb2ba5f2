#include "screens/village/villagehero.h"

#include "actors/heroes/heroregistry.h"
#include "core/scenery/layersetter.h"
#include "platform/runtime/runtime.h"

namespace ov {

VillageHero::VillageHero(plat::Runtime& runtime, ModuleNetwork& network)
    : data_(network),
      actorServices_{runtime.app(), runtime.random(), placements_, runtime.physics()},
      heroServices_{runtime, data_, nullptr} {}

std::unique_ptr<VillageHero> VillageHero::create(plat::Runtime& runtime, ModuleNetwork& network, int charNo,
                                                 layerSetter& layers) {
    std::unique_ptr<VillageHero> figure(new VillageHero(runtime, network));
    figure->hero_ = heroClassTable(charNo, figure->actorServices_, figure->heroServices_);
    if (!figure->hero_) return nullptr;
    figure->hero_->initialize(&layers, nullptr);
    return figure;
}

}  // namespace ov
