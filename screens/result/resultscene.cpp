/*
 * Puts the result screen, its currency bar and the front mask into one scene and ties them to the
 * scene's phases. create() builds the parts, the first show phase readies the bar, the second runs
 * the result, and hide() stops both before destroy() takes them down.
 */
#include "screens/result/resultscene.h"

#include "core/globals.h"
#include "core/services/ga.h"
#include "core/services/soundtrack.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"

namespace ov {

using plat::Json;

ResultScene::ResultScene(GameContext& context, ModuleNetwork& network, ShopWindows windows, SceneEntry enter,
                         std::shared_ptr<ResultBanner> banner, Result::PlayerReload reload)
    : context_(context),
      runtime_(context.runtime()),
      network_(network),
      result_(std::make_shared<Result>(context, network, std::move(enter), std::move(banner), std::move(reload))),
      assetInfo_(std::make_shared<AssetInfoBar>(context, network, std::move(windows))) {}

// Accepts the reply bare or wrapped as {params = reply}. An empty object counts as no reply and
// gives null, so show() skips run().
Json ResultScene::endGameResultOf(const Json& params) {
    const Json* wrapped = plat::field(params, "params");
    const Json& reply = wrapped && wrapped->is_object() ? *wrapped : params;
    return reply.is_object() && !reply.empty() ? reply : Json();
}

void ResultScene::create(const Json&) {
    assetInfo_->initialize();
    // The bar is initialized before the screen that keeps a pointer to it.
    result_->initialize(assetInfo_.get());
    frontMask_.initialize(context_);
    // Insertion order is drawing order: the mask goes last to cover both.
    view().insert(result_->display_obj());
    view().insert(assetInfo_->display_obj());
    view().insert(frontMask_.display_obj());
}

void ResultScene::show(plat::ScenePhase phase, const Json& params) {
    if (phase == plat::ScenePhase::Will) {
        network_.setAssetInfo(assetInfo_.get());
        assetInfo_->refresh();
        assetInfo_->showUI();
        return;
    }
    context_.ga().enterScene("result/");
    runtime_.scenes().removeScene("scene.playscene.playscene");
    const Json reply = endGameResultOf(params);
    // Must come after create(), whose initialize() built the widgets that run() fills.
    if (!reply.is_null()) result_->run(reply);
    result_->runParticle();
    context_.soundtrack().start(kMusic);
    assetInfo_->run();
    backKey_ = context_.state().backKeys.push(BackHandler(
        [result = std::weak_ptr<Result>(result_)] {
            if (auto r = result.lock()) r->onBack();
        },
        this));
}

void ResultScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    result_->stop();
    assetInfo_->stop();
    // Gives up the back key as the scene starts to leave, so it no longer calls onBack().
    backKey_.reset();
}

void ResultScene::destroy() {
    // Another scene may have registered its own bar by now, and that one must stay.
    if (network_.assetInfo() == assetInfo_.get()) network_.setAssetInfo(nullptr);
    frontMask_.removeAll();
    assetInfo_->stop();
    assetInfo_->removeAll();
    result_->removeAll();
}

}  // namespace ov
