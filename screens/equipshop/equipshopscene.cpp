/*
 * Builds the equipment shop room from four widgets and ties them to the scene's phases. create
 * makes and stacks them, show starts them once the scene has fully appeared, hide stops them as it
 * begins to leave, and destroy takes them apart. The currency bar is shared by raw pointer with
 * the shop and, from show on, with the network module, so destroy withdraws the module's pointer
 * before the bar goes.
 */
#include "screens/equipshop/equipshopscene.h"

#include "core/globals.h"
#include "core/services/ga.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "screens/equipshop/equipshop.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/shop_windows.h"
#include "screens/shop/store.h"

namespace ov {

EquipShopScene::EquipShopScene(GameContext& context, ModuleNetwork& network, StoreClient& store)
    : context_(context),
      runtime_(context.runtime()),
      network_(network),
      store_(store) {}

EquipShopScene::~EquipShopScene() = default;

void EquipShopScene::create(const plat::Json&) {
    assetInfo_ = std::make_shared<AssetInfoBar>(context_, network_, makeShopWindows(context_, network_, store_));
    shop_ = std::make_shared<EquipShop>(context_, network_);
    charInfo_ = std::make_unique<HubCharInfo>(context_, network_);
    frontMask_ = std::make_unique<FrontMask>();
    // The shop gets the bar's pointer before the bar itself is initialized. The order of the
    // inserts is the stacking order, which puts the front mask on top.
    shop_->initialize(assetInfo_.get());
    view().insert(shop_->display_obj());
    charInfo_->initialize();
    view().insert(charInfo_->display_obj());
    assetInfo_->initialize();
    view().insert(assetInfo_->display_obj());
    frontMask_->initialize(context_);
    view().insert(frontMask_->display_obj());
}

void EquipShopScene::show(plat::ScenePhase phase, const plat::Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    context_.ga().enterScene(kScreenPath);
    charInfo_->refresh();
    charInfo_->showUI();
    assetInfo_->showUI();
    network_.setAssetInfo(assetInfo_.get());
    assetInfo_->run();
    shop_->run();
    EquipShop* shop = shop_.get();
    // The handler holds a bare pointer to the shop. hide drops it, so it has to run before destroy
    // releases the shop.
    backKey_ = context_.state().backKeys.push(BackHandler([shop] { shop->onBack(); }, this));
    const plat::Json* show = plat::field(params, "show");
    if (show && show->is_string() && show->get<std::string>() == "equipPopup") shop_->showEquipPopup();
}

void EquipShopScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    // The pop-up may still hold the key with the scene's handler saved behind it.
    if (shop_->equipPopup().isOpen()) shop_->equipPopup().onX();
    backKey_.reset();
    assetInfo_->stop();
    shop_->stop();
}

void EquipShopScene::destroy() {
    // The mask stands for the whole set: without it there is nothing to take down, so a repeated
    // destroy returns here.
    if (!frontMask_) return;
    // Another screen may have set its own bar by now, and that one must stay.
    if (network_.assetInfo() == assetInfo_.get()) network_.setAssetInfo(nullptr);
    frontMask_->removeAll();
    assetInfo_->stop();
    assetInfo_->removeAll();
    charInfo_->removeAll();
    shop_->removeAll();
    frontMask_.reset();
    assetInfo_.reset();
    charInfo_.reset();
    shop_.reset();
}

}  // namespace ov
