#include "screens/credit/creditscene.h"

#include "core/game_context.h"
#include "core/services/ga.h"
#include "platform/runtime/runtime.h"

namespace ov {

CreditScene::CreditScene(GameContext& context, ModuleNetwork& network)
    : context_(context),
      runtime_(context.runtime()),
      credit_(std::make_shared<Credit>(context.runtime(), network)) {}

void CreditScene::create(const plat::Json&) {
    // Entered directly, before any start-up has pointed it at the packs.
    Globals& state = context_.state();
    if (state.resourceDirectory.empty()) state.resourceDirectory = runtime_.device().documentsDirectory();
    credit_->initialize();
    frontMask_.initialize();
    view().insert(credit_->display_obj());
    view().insert(frontMask_.display_obj());
}

void CreditScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    context_.ga().enterScene("staffroll/");
    runtime_.scenes().removeHidden();
    credit_->run();
}

void CreditScene::hide(plat::ScenePhase phase) {
    if (phase == plat::ScenePhase::Will) {
        credit_->stop();
        return;
    }
    // This scene goes too: nothing of it may be touched after this call.
    runtime_.scenes().removeHidden();
}

void CreditScene::destroy() {
    frontMask_.removeAll();
    credit_->removeAll();
}

}  // namespace ov
