/*
 * Puts the equipment screen into one of two prepared states over a sample bag. The upgrade flag
 * decides which: off, create() adds a sort pop-up that show() opens; on, show() drives the
 * inventory through a fortify and later opens the success pop-up.
 */
#include "screens/dev/devequipscene.h"

#include "core/globals.h"
#include "growth/dev/devbag.h"
#include "growth/equip/inventory.h"
#include "growth/equip/sortpopup.h"
#include "growth/upgrade/fortify.h"
#include "growth/upgrade/fortifysuccesspopup.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/runtime/runtime.h"

namespace ov {

DevEquipScene::DevEquipScene(GameContext& context, ModuleNetwork& network, StoreClient& store, bool upgrade)
    : EquipScene(context, network, store),
      context_(context),
      runtime_(context.runtime()),
      network_(network),
      upgrade_(upgrade) {}

DevEquipScene::~DevEquipScene() = default;

void DevEquipScene::create(const plat::Json& params) {
    // Entered directly, before any start-up has pointed it at the packs.
    if (context_.state().resourceDirectory.empty())
        context_.state().resourceDirectory = runtime_.device().documentsDirectory();
    // The bag is loaded before the base class builds its screen from the network.
    loadSampleBag(network_);
    EquipScene::create(params);
    if (upgrade_) return;
    sortPopup_ = std::make_shared<SortPopup>(context_);
    sortPopup_->initialize(1, bag());
    view().insert(sortPopup_->display_obj());
}

void DevEquipScene::show(plat::ScenePhase phase, const plat::Json& params) {
    EquipScene::show(phase, params);
    if (phase != plat::ScenePhase::Did) return;
    if (sortPopup_) sortPopup_->on();
    if (upgrade_) startUpgrade();
}

// Walks the steps a player would take: pick the item, enter the selected state, open fortify, then
// touch the materials. Only slots of the page on show are searched.
void DevEquipScene::startUpgrade() {
    Inventory& inventory = bag();
    const plat::Json* target = network_.inventory().getItemByIDX("dev_w05");
    if (!target) return;
    inventory.setCurrentItem(*target);
    inventory.setState("selected");
    inventory.onFortify();
    for (int i = 0; i < Inventory::kPerPage; ++i) {
        const plat::Json& record = inventory.widgets().slot(i).record;
        // is_object() comes first so that a slot without a record is not indexed by key.
        if (record.is_object() && (record["objectId"] == "dev_w08" || record["objectId"] == "dev_w09")) {
            inventory.touchSlot(i);
        }
    }
    runtime_.app().performWithDelay(scope_, 1000, [this](const plat::TimerEvent&) {
        // Looked up again, since the earlier pointer may not survive a second of inventory
        // changes.
        const plat::Json* item = network_.inventory().getItemByIDX("dev_w05");
        if (item) fortify().successPopup().showPopup(item, "fortify");
    });
}

void DevEquipScene::destroy() {
    // Renewed first so the pending one-second timer cannot call into a scene being torn down.
    scope_.renew();
    if (sortPopup_) sortPopup_->removeAll();
    sortPopup_.reset();
    EquipScene::destroy();
}

}  // namespace ov
