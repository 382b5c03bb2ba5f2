#include "online/initscene.h"

#include "platform/runtime/runtime.h"

namespace ov {

void InitScene::create(const plat::Json&) {
    selectServer_ = SelectServer::create(runtime_);
    selectServer_->initialize();
    view().insert(selectServer_->display_obj());
}

void InitScene::show(plat::ScenePhase phase, const plat::Json&) {
    // Only once on screen: before that the scene being left is still the
    // current one, and this scene would count as hidden.
    if (phase != plat::ScenePhase::Did) return;
    runtime_.scenes().removeHidden();
    selectServer_->onShow();
}

}  // namespace ov
