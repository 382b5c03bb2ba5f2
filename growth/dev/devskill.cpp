/*
 * Opens the skill panel over a plain coloured room. The tables and the player are put in place
 * before the panel is constructed, and the room is inserted first so that it lies behind the
 * panel.
 */
#include "growth/dev/devskill.h"

#include "core/gateway_view.h"
#include "growth/dev/devsamples.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"

namespace ov {

void DevSkillScene::create(const plat::Json&) {
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "dev.skill needs module_network");
    seedSampleTables(*network);
    loadSamplePlayer(*network);
    auto room = std::make_shared<plat::Rect>(960, 640);
    room->setPosition(480, 320);
    room->setFillColor(plat::Color::rgb255(90, 110, 100));
    view().insert(room);
    panel_ = std::make_unique<SkillPanel>(context_, *network, nullptr);
    panel_->initialize(nullptr);
    view().insert(panel_->display_obj());
}

void DevSkillScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    panel_->show();
    // The panel is filled for the hero that is current when the scene appears, after it has been
    // shown.
    panel_->refresh(context_.gateway().getCurrentCharacter());
}

void DevSkillScene::destroy() {
    // There is nothing to stop when create did not get as far as the panel.
    if (!panel_) return;
    panel_->stop();
    panel_->removeAll();
}

}  // namespace ov
