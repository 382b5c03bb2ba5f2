/*
 * Puts the rebirth window on screen over the sample bag and plays its ceremony with no input. The
 * sample data is loaded before the window and its hero figures are made from the network, and
 * destroy drops the window again.
 */
#include "growth/dev/devrebirth.h"

#include "core/gateway_view.h"
#include "core/globals.h"
#include "growth/dev/devbag.h"
#include "growth/equip/networkherofigure.h"
#include "growth/rebirth/rebirth.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

void DevRebirthScene::create(const plat::Json&) {
    auto& runtime = context_.runtime();
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "dev.rebirth needs module_network");
    if (context_.state().resourceDirectory.empty())
        context_.state().resourceDirectory = runtime.device().documentsDirectory();
    loadSampleBag(*network);
    // The elixir store is passed default-constructed, so this scene wires nothing of its own into
    // it.
    window_ = std::make_shared<Rebirth>(context_, *network, networkHeroFigures(context_, *network), ElixirStore{});
    window_->initialize();
    view().insert(window_->display_obj());
}

void DevRebirthScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    // The window is shown before the ceremony is started on it; both wait for the Did phase.
    window_->show(plat::Json{{"ifFast", true}});
    window_->showRebirth();
}

void DevRebirthScene::destroy() {
    if (window_) window_->removeAll();
    window_.reset();
}

}  // namespace ov
