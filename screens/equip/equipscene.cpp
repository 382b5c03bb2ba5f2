/*
 * Owns the equipment screen's panels and controls their lifetime. Creation makes all of them
 * before initializing any, since they receive pointers to one another; showing registers the back
 * key and starts them; hiding releases the key and stops the currency bar; destruction takes them
 * down from front to back.
 */
#include "screens/equip/equipscene.h"

#include "core/globals.h"
#include "core/services/ga.h"
#include "growth/equip/inventory.h"
#include "growth/equip/networkherofigure.h"
#include "growth/items/description.h"
#include "growth/stats/stats.h"
#include "growth/upgrade/fortify.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "screens/common/contentlock.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/shop_windows.h"
#include "screens/shop/store.h"

namespace ov {

// The pointer is null until create has made the bag.
void EquipScene::BagRefresh::refresh() {
    if (bag) bag->refresh();
}

EquipScene::EquipScene(GameContext& context, ModuleNetwork& network, StoreClient& store, HeroFigureFactory figures)
    : context_(context),
      runtime_(context.runtime()),
      network_(network),
      store_(store),
      figures_(std::move(figures)) {}

// Defined here, where ContentLock is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
EquipScene::~EquipScene() = default;

void EquipScene::create(const plat::Json&) {
    contentLock_ = std::make_unique<ContentLock>(network_, runtime_.app().tweens());
    // Every object first, then the wiring, in drawing order back to front.
    stats_ = std::make_shared<Stats>(context_, network_, figures_ ? figures_ : networkHeroFigures(context_, network_));
    bag_ = std::make_shared<Inventory>(context_, network_, runtime_.scenes());
    description_ = std::make_shared<Description>(context_);
    fortify_ = std::make_shared<Fortify>(context_, network_);
    assetInfo_ = std::make_shared<AssetInfoBar>(context_, network_, makeShopWindows(context_, network_, store_));
    frontMask_ = std::make_unique<FrontMask>();
    // Set before the currency bar receives this object in its refresh list below.
    bagRefresh_.bag = bag_.get();

    stats_->initialize(bag_.get(), description_.get());
    view().insert(stats_->display_obj());
    bag_->initialize(stats_.get(), description_.get(), assetInfo_.get(), fortify_.get());
    view().insert(bag_->display_obj());
    description_->initialize();
    view().insert(description_->display_obj());
    fortify_->initialize(*bag_, assetInfo_.get());
    view().insert(fortify_->display_obj());
    assetInfo_->initialize(RefreshList{&bagRefresh_});
    view().insert(assetInfo_->display_obj());
    frontMask_->initialize(context_);
    view().insert(frontMask_->display_obj());
}

void EquipScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    context_.ga().enterScene(kScreenPath);
    Inventory* bag = bag_.get();
    // The handler captures the raw bag pointer, so the registration must not outlive the bag; hide
    // resets backKey_ before the scene goes away.
    backKey_ = context_.state().backKeys.push(BackHandler([bag] { bag->onBack(); }, this));
    contentLock_->setIfBeen(kContentKey);
    assetInfo_->showUI();
    assetInfo_->run();
    stats_->run();
    bag_->run();
    network_.setAssetInfo(assetInfo_.get());
}

void EquipScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    backKey_.reset();
    assetInfo_->stop();
}

// The front mask serves as the sign that create has run. It is reset below, so a second call
// returns at once.
void EquipScene::destroy() {
    if (!frontMask_) return;
    // Clears the shared pointer only while it still names this bar; another screen may already
    // have set its own.
    if (network_.assetInfo() == assetInfo_.get()) network_.setAssetInfo(nullptr);
    frontMask_->removeAll();
    assetInfo_->stop();
    assetInfo_->removeAll();
    fortify_->stop();
    fortify_->removeAll();
    description_->removeAll();
    bag_->removeAll();
    stats_->removeAll();
    // Pointers are dropped only after every removeAll has finished, because the panels were wired
    // to each other.
    frontMask_.reset();
    assetInfo_.reset();
    fortify_.reset();
    description_.reset();
    bag_.reset();
    stats_.reset();
}

}  // namespace ov
