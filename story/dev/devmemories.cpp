/*
 * Shows the memories list over a coloured room with a sample player behind it. create loads the
 * samples and builds the list, show starts it when the scene is fully in, and destroy stops it
 * before removing it.
 */
#include "story/dev/devmemories.h"

#include "core/gateway_view.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"
#include "story/dev/storysamples.h"

namespace ov {

void DevMemoriesScene::create(const plat::Json&) {
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "dev.memories needs module_network");
    // The samples go in before the list is built on the same module. Cut-scene 4 is held without
    // the opened flag, and ids absent here are not held at all.
    loadSampleHideout(*network, plat::Json::array(),
                      plat::Json::parse(R"([{"id": 1, "opened": true}, {"id": 3, "opened": true}, {"id": 4}])"));
    auto room = std::make_shared<plat::Rect>(960, 640);
    room->setPosition(480, 320);
    room->setFillColor(plat::Color::rgb255(60, 70, 80));
    view().insert(room);
    list_ = std::make_unique<Memory>(context_, *network, context_.runtime().scenes());
    list_->initialize();
    view().insert(list_->display_obj());
}

void DevMemoriesScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    list_->run();
    list_->show();
}

void DevMemoriesScene::destroy() {
    if (!list_) return;
    list_->stop();
    list_->removeAll();
}

}  // namespace ov
