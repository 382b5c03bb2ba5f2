/*
 * Runs the sample cut-scenes as scenes of their own. The cut-scene's module lives from the Did
 * phase of show to the Will phase of hide, while the mask it draws with lives from create to
 * destroy.
 */
#include "story/dev/devcutscene.h"

namespace ov {

void DevCutsceneScene::create(const plat::Json&) {
    mask_.initialize(context_);
    view().insert(mask_.display_obj());
}

void DevCutsceneScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    module_ = std::make_unique<EventModule>(context_, story_.services());
    module_->setMask(&mask_, viewPtr());
    module_->showScene(1, std::string(kScript), std::string(kName));
}

void DevCutsceneScene::hide(plat::ScenePhase phase) {
    // Without a module there is nothing to take down, as when show never reached Did.
    if (phase != plat::ScenePhase::Will || !module_) return;
    module_->removeAll();
    module_.reset();
}

void DevCutsceneScene::destroy() {
    // Catches a module that hide did not remove; it goes before the mask it points to.
    if (module_) module_->removeAll();
    module_.reset();
    mask_.removeAll();
}

void DevWalkScene::show(plat::ScenePhase phase, const plat::Json&) {
    ControlScene::show(phase, {{"setting", "scene_010_walk"},
                               {"left", 0},
                               {"right", 2000},
                               {"events", "scene_010_events"},
                               {"nextScene", "scene_011"},
                               {"sceneId", 3}});
}

}  // namespace ov
