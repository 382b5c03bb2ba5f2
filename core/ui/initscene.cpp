#include "core/ui/initscene.h"

#include "platform/runtime/runtime.h"

namespace ov {

namespace {
StartChooserFactory& chooserFactory() {
    static StartChooserFactory f;
    return f;
}
}  // namespace

void setStartChooserFactory(StartChooserFactory factory) { chooserFactory() = std::move(factory); }

void InitScene::create(const plat::Json&) {
    if (!chooserFactory()) return;
    selectServer_ = chooserFactory()();
    view().insert(selectServer_->view());
}

void InitScene::show(plat::ScenePhase phase, const plat::Json&) {
    plat::Runtime::current().scenes().removeHidden();
    if (phase == plat::ScenePhase::Did && selectServer_) selectServer_->onShow();
}

}  // namespace ov
