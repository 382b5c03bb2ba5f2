/*
 * Drives the box-opening overlay through the scene's life: create builds it over the sample bag,
 * show starts it and destroy takes it down. The sample tables and player are loaded before the
 * overlay is constructed, and create requires the gateway to be a ModuleNetwork.
 */
#include "growth/dev/devgacha.h"

#include "core/gateway_view.h"
#include "core/globals.h"
#include "growth/dev/devbag.h"
#include "growth/shop/gachapopup.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/app/random.h"
#include "platform/runtime/runtime.h"

namespace ov {

void DevGachaScene::create(const plat::Json&) {
    auto& runtime = context_.runtime();
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "dev.gacha needs module_network");
    if (context_.state().resourceDirectory.empty())
        context_.state().resourceDirectory = runtime.device().documentsDirectory();
    runtime.setRandom(std::make_unique<plat::SeededRandom>(31));
    loadSampleBag(*network);
    overlay_ = std::make_shared<GachaPopup>(context_, *network);
    overlay_->initialize();
    view().insert(overlay_->display_obj());
}

void DevGachaScene::show(plat::ScenePhase phase, const plat::Json&) {
    // The run starts in the Did phase alone, so one showing does not start the opening twice.
    if (phase != plat::ScenePhase::Did) return;
    overlay_->run("diaslotbox", plat::Json::array({"dev_r01", "dev_w05"}));
}

void DevGachaScene::destroy() {
    // The null test covers a destroy that comes without a finished create.
    if (overlay_) overlay_->removeAll();
    overlay_.reset();
}

}  // namespace ov
