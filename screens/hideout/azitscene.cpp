/*
 * Assembles the hideout screen from a room, a currency bar and a mask, and ties them to the
 * scene's life. create builds the three, show starts room, bar and music once the scene has
 * appeared, and hide stops bar and music as it begins to leave. The network borrows the bar as a
 * raw pointer from show until destroy, which takes it back while assetInfo_ still lives.
 */
#include "screens/hideout/azitscene.h"

#include "core/globals.h"
#include "core/services/ga.h"
#include "core/services/soundtrack.h"
#include "online/gateway/module_network.h"

namespace ov {

using plat::Json;

AzitScene::AzitScene(GameContext& context, ModuleNetwork& network, ShopWindows windows)
    : context_(context),
      network_(network),
      room_(std::make_shared<Azit>(context, network)),
      assetInfo_(std::make_shared<AssetInfoBar>(context, network, std::move(windows))) {}

void AzitScene::create(const Json&) {
    room_->initialize();
    view().insert(room_->display_obj());
    assetInfo_->initialize();
    view().insert(assetInfo_->display_obj());
    frontMask_.initialize(context_);
    view().insert(frontMask_.display_obj());
}

void AzitScene::show(plat::ScenePhase phase, const Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    context_.ga().enterScene("azit/");
    // The handler holds the room weakly, so a back key after the room is gone does nothing.
    backKey_ = context_.state().backKeys.push(BackHandler(
        [room = std::weak_ptr<Azit>(room_)] {
            if (auto r = room.lock()) r->toTown();
        },
        this));
    assetInfo_->showUI();
    assetInfo_->run();
    network_.setAssetInfo(assetInfo_.get());
    // Without an "azit" record the room runs on an empty object.
    const Json* azit = plat::field(network_.data(), "azit");
    room_->run(azit ? *azit : Json::object(), params);
    context_.soundtrack().start(kMusic);
}

void AzitScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    context_.soundtrack().stop();
    assetInfo_->stop();
    backKey_.reset();
}

void AzitScene::destroy() {
    // Replies after this must not reach a bar that is gone.
    if (network_.assetInfo() == assetInfo_.get()) network_.setAssetInfo(nullptr);
    frontMask_.removeAll();
    assetInfo_->stop();
    assetInfo_->removeAll();
    room_->stop();
    room_->removeAll();
}

}  // namespace ov
