#include "app/scene_registry.h"

#include "battle/scene/battlegateway.h"
#include "battle/hud/battlehudparts.h"
#include "battle/scene/playscene.h"
#include "core/ui/initscene.h"
#include "core/ui/loadingscene.h"
#include "core/main.h"
#include "growth/rebirth/rebirthscene.h"
#include "online/startup/beforetitle.h"
#include "online/startup/beforetitlescene.h"
#include "online/gateway/module_network.h"
#include "online/startup/selectserver.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "screens/credit/creditscene.h"
#include "screens/merchant/rovazoscene.h"
#include "screens/result/resultcbattle.h"
#include "screens/result/resultscene.h"
#include "screens/equip/equipscene.h"
#include "screens/equipshop/equipshopscene.h"
#include "screens/hideout/azitscene.h"
#include "screens/shop/lvpkgscene.h"
#include "screens/shop/shop_windows.h"
#include "screens/shop/store.h"
#include "screens/village/generalui.h"
#include "screens/village/villagescene.h"
#include "screens/title/titlescene.h"
#include "screens/worldmap/mapselectscene.h"
#include "story/storyscenes.h"

namespace ov {

ModuleNetwork& moduleNetwork(const char* scene) {
    auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
    plat::check(network != nullptr, std::string(scene) + " needs module_network");
    return *network;
}

void registerScenes(plat::SceneManager& scenes, const DirectEntrySamples& samples) {
    scenes.registerScene(InitScene::kName, [] { return std::make_unique<InitScene>(); });
    scenes.registerScene(LoadingScene::kName, [] { return std::make_unique<LoadingScene>(); });
    // The start-up chain, the cut-scenes, and the screens it enters.
    scenes.registerScene(kBeforeTitleScene,
                         [] { return std::make_unique<BeforeTitleScene>(plat::Runtime::current()); });
    scenes.registerScene(TitleScene::kName, [] {
        return std::make_unique<TitleScene>(plat::Runtime::current(), moduleNetwork(TitleScene::kName));
    });
    scenes.registerScene(CreditScene::kName, [] {
        return std::make_unique<CreditScene>(plat::Runtime::current(), moduleNetwork(CreditScene::kName));
    });
    registerStoryScenes(scenes);
    // The battle, and the screens it leads to.
    scenes.registerScene(PlayScene::kName, [] {
        ModuleNetwork& network = moduleNetwork(PlayScene::kName);
        return std::make_unique<PlayScene>(
            plat::Runtime::current(), std::make_unique<NetworkBattleGateway>(network),
            battleHudParts(plat::Runtime::current(), std::make_shared<NetworkHudGateway>(network)));
    });
    scenes.registerScene(ResultScene::kName, [] {
        plat::Runtime& runtime = plat::Runtime::current();
        ModuleNetwork& network = moduleNetwork(ResultScene::kName);
        return std::make_unique<ResultScene>(runtime, network, makeShopWindows(runtime, network, storeClient()),
                                             sceneEntry(runtime), std::make_shared<ResultCBattle>(runtime, network));
    });
    scenes.registerScene(EquipScene::kName, [] {
        return std::make_unique<EquipScene>(plat::Runtime::current(), moduleNetwork(EquipScene::kName));
    });
    scenes.registerScene(EquipShopScene::kName, [] {
        return std::make_unique<EquipShopScene>(plat::Runtime::current(), moduleNetwork(EquipShopScene::kName));
    });
    scenes.registerScene(LvPkgScene::kName, [] {
        auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
        plat::check(network != nullptr, "the level-up package needs module_network");
        return std::make_unique<LvPkgScene>(plat::Runtime::current(), *network, storeClient());
    });
    scenes.registerScene(VillageScene::kName, [seed = samples.village] {
        auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
        plat::check(network != nullptr, "the village needs module_network");
        if (seed) seed(*network);
        return std::make_unique<VillageScene>(plat::Runtime::current(), *network, storeClient());
    });
    scenes.registerScene(AzitScene::kName, [seed = samples.hideout] {
        ModuleNetwork& network = moduleNetwork(AzitScene::kName);
        // Entered directly (--scene) with nobody logged in: the sample player, if any.
        if (seed) seed(network);
        plat::Runtime& runtime = plat::Runtime::current();
        return std::make_unique<AzitScene>(runtime, network, makeShopWindows(runtime, network, storeClient()));
    });
    scenes.registerScene(RovazoScene::kName, [] { return std::make_unique<RovazoScene>(plat::Runtime::current()); });
    scenes.registerScene(RebirthScene::kName, [] {
        return std::make_unique<RebirthScene>(
            plat::Runtime::current(), moduleNetwork(RebirthScene::kName),
            [](std::function<void()> done) { storeClient().purchase(StoreClient::kRebirthElixir, std::move(done)); });
    });
    scenes.registerScene(EmptyScene::kName, [] { return std::make_unique<EmptyScene>(); });
    scenes.registerScene(MapSelectScene::kName, [seed = samples.stages] {
        auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
        plat::check(network != nullptr, "the stage select needs module_network");
        // Entered directly (--scene) with nobody logged in: the sample stages and player, if any.
        if (seed && !network->getLoggedIn()) seed(*network);
        plat::Runtime& runtime = plat::Runtime::current();
        return std::make_unique<MapSelectScene>(runtime, *network, makeShopWindows(runtime, *network, storeClient()),
                                                sceneEntry(runtime));
    });
}

SceneEntry sceneEntry(plat::Runtime& runtime) {
    return [&runtime](const std::string& name, const plat::Json& params) { runtime.scenes().gotoScene(name, params); };
}

std::string firstSceneName() { return kFirstScene; }

}  // namespace ov
