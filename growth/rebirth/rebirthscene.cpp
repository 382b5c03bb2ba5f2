/*
 * Hosts the rebirth window as a scene. create() builds the window and then the mask above it, so
 * it must run before show() and hide(), which use the window untested. show() acts once the scene
 * is in place and hide() just before it leaves, and the back key belongs to the window only in
 * between.
 */
#include "growth/rebirth/rebirthscene.h"

#include "core/globals.h"
#include "core/services/ga.h"
#include "growth/equip/networkherofigure.h"
#include "platform/runtime/runtime.h"

namespace ov {

RebirthScene::RebirthScene(GameContext& context, ModuleNetwork& network, ElixirStore store, HeroFigureFactory figures)
    : context_(context),
      runtime_(context.runtime()),
      network_(network),
      store_(std::move(store)),
      figures_(std::move(figures)) {}

RebirthScene::~RebirthScene() = default;

void RebirthScene::create(const plat::Json&) {
    window_ = std::make_shared<Rebirth>(context_, network_,
                                        figures_ ? figures_ : networkHeroFigures(context_, network_), store_);
    window_->initialize();
    view().insert(window_->display_obj());
    frontMask_ = std::make_unique<FrontMask>();
    frontMask_->initialize(context_);
    view().insert(frontMask_->display_obj());
}

void RebirthScene::show(plat::ScenePhase phase, const plat::Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    context_.ga().enterScene(kScreenPath);
    window_->show(params);
    // The handler keeps a bare pointer, so hide() must reset backKey_ before destroy() lets the
    // window go.
    Rebirth* window = window_.get();
    backKey_ = context_.state().backKeys.push(BackHandler([window] { window->onBack(); }, this));
}

void RebirthScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    window_->stop();
    // Left by the key or a button, the key goes back to the handler saved.
    backKey_.reset();
}

void RebirthScene::destroy() {
    // A null mask means that create() has not run or destroy() already has.
    if (!frontMask_) return;
    frontMask_->removeAll();
    window_->removeAll();
    frontMask_.reset();
    window_.reset();
}

}  // namespace ov
