/*
 * Prepares a sample bag and event row, then lets the equipment shop open with its pop-up showing.
 */
#include "screens/dev/devequipshopscene.h"

#include "core/globals.h"
#include "growth/dev/devbag.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"

namespace ov {

DevEquipShopScene::DevEquipShopScene(GameContext& context, ModuleNetwork& network, StoreClient& store)
    : EquipShopScene(context, network, store),
      context_(context),
      runtime_(context.runtime()),
      network_(network) {}

void DevEquipShopScene::create(const plat::Json& params) {
    if (context_.state().resourceDirectory.empty())
        context_.state().resourceDirectory = runtime_.device().documentsDirectory();
    loadSampleBag(network_);
    // Written only when no event info is stored, so existing data wins.
    if (!network_.getBox().get("json_eventinfo"))
        network_.setBox("json_eventinfo", plat::Json::array({{{"gacha2", "TRUE"}}}));
    EquipShopScene::create(params);
}

void DevEquipShopScene::show(plat::ScenePhase phase, const plat::Json&) {
    // The caller's parameters are dropped in every phase; the base always receives the request for
    // the pop-up.
    EquipShopScene::show(phase, plat::Json{{"show", "equipPopup"}});
}

}  // namespace ov
