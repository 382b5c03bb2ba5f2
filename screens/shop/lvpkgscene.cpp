/*
 * Runs the package window as a scene: create builds it under a front mask, show opens and fills it
 * once the transition is done, and leaving stops it.
 */
#include "screens/shop/lvpkgscene.h"

#include "core/services/ga.h"

namespace ov {

LvPkgScene::LvPkgScene(GameContext& context, ModuleNetwork& network, StoreClient& store)
    : window_(context, network, store) {}

void LvPkgScene::create(const plat::Json&) {
    window_.initialize();
    frontMask_.initialize(window_.context());
    view().insert(window_.display_obj());
    view().insert(frontMask_.display_obj());
}

void LvPkgScene::show(plat::ScenePhase phase, const plat::Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    const plat::Json* pkgNo = plat::field(params, "pkgNo");
    // A missing, unreadable or below-one pkgNo opens package 1, and fractions are cut, so 2.7
    // gives 2. The window derives table rows from it.
    const double number = pkgNo ? plat::readNumber(*pkgNo).value_or(1) : 1;
    window_.context().ga().enterScene("lvpkgscene/");
    window_.show(number >= 1 ? static_cast<int>(number) : 1);
    window_.refresh();
}

void LvPkgScene::hide(plat::ScenePhase phase) {
    if (phase == plat::ScenePhase::Will) window_.stop();
}

void LvPkgScene::destroy() {
    frontMask_.removeAll();
    window_.stop();
    window_.removeAll();
}

}  // namespace ov
