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
    auto& runtime = plat::Runtime::current();
    auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
    plat::check(network != nullptr, "dev.rebirth needs module_network");
    if (globals().resourceDirectory.empty()) globals().resourceDirectory = runtime.device().documentsDirectory();
    loadSampleBag(*network);
    window_ = std::make_shared<Rebirth>(runtime, *network, networkHeroFigures(runtime, *network), ElixirStore{});
    window_->initialize();
    view().insert(window_->display_obj());
}

void DevRebirthScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    window_->show(plat::Json{{"ifFast", true}});
    window_->showRebirth();
}

void DevRebirthScene::destroy() {
    if (window_) window_->removeAll();
    window_.reset();
}

}  // namespace ov
