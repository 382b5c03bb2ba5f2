/*
 * Shows the hideout room over sample data and opens the info window of the hero given at
 * construction.
 */
#include "screens/dev/devazitinfoscene.h"

#include "online/gateway/module_network.h"
#include "screens/dev/hideoutsamples.h"

namespace ov {

DevAzitInfoScene::DevAzitInfoScene(GameContext& context, ModuleNetwork& network, int hero)
    : network_(network),
      hero_(hero) {
    // The samples go in before the room is built on the same network.
    seedHideoutSamples(network);
    room_ = std::make_shared<Azit>(context, network);
}

void DevAzitInfoScene::create(const plat::Json&) {
    room_->initialize();
    view().insert(room_->display_obj());
}

void DevAzitInfoScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    const plat::Json* azit = plat::field(network_.data(), "azit");
    // Without an "azit" record the room runs on an empty object.
    room_->run(azit ? *azit : plat::Json::object(), plat::Json::object());
    room_->onSelect(hero_);
}

void DevAzitInfoScene::destroy() {
    room_->stop();
    room_->removeAll();
}

}  // namespace ov
