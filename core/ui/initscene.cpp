/*
 * Makes the start chooser when the scene is created, clears hidden scenes in every show phase, and
 * starts the chooser in the Did phase.
 */
#include "core/ui/initscene.h"

#include "platform/scene/scene_manager.h"

namespace ov {

void InitScene::create(const plat::Json&) {
    if (!chooser_) return;
    selectServer_ = chooser_();
    view().insert(selectServer_->view());
}

void InitScene::show(plat::ScenePhase phase, const plat::Json&) {
    scenes_.removeHidden();
    if (phase == plat::ScenePhase::Did && selectServer_) selectServer_->onShow();
}

}  // namespace ov
