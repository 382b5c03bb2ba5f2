#include "app/scene_registry.h"

#include "actors/dev/devcombatscene.h"
#include "actors/dev/devheroesscene.h"
#include "battle/dev/devbattlescene.h"
#include "battle/dev/devolderscene.h"
#include "battle/scene/battlegateway.h"
#include "battle/hud/battlehudparts.h"
#include "battle/scene/playscene.h"
#include "core/dev/devgraveyard.h"
#include "core/dev/devpopupscene.h"
#include "core/ui/initscene.h"
#include "core/ui/loadingscene.h"
#include "core/main.h"
#include "growth/older/equipfortifyscene.h"
#include "growth/rebirth/rebirthscene.h"
#include "growth/dev/devgacha.h"
#include "growth/dev/devitemviews.h"
#include "growth/dev/devrebirth.h"
#include "growth/dev/devoldfortify.h"
#include "growth/dev/devskill.h"
#include "growth/dev/devspecialequip.h"
#include "online/startup/beforetitle.h"
#include "online/startup/beforetitlescene.h"
#include "online/dev/devmailboxscene.h"
#include "online/gateway/module_network.h"
#include "online/startup/selectserver.h"
#include "platform/demo/demo_scene.h"
#include "platform/demo/widgets_scene.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "screens/credit/creditscene.h"
#include "screens/dev/devoptionsscene.h"
#include "screens/dev/devazitinfoscene.h"
#include "screens/dev/devequipscene.h"
#include "screens/dev/devequipshopscene.h"
#include "screens/dev/devresultscene.h"
#include "screens/dev/hideoutsamples.h"
#include "screens/dev/devshopsscene.h"
#include "screens/dev/villagesamples.h"
#include "screens/merchant/rovazoscene.h"
#include "screens/result/resultcbattle.h"
#include "screens/result/resultscene.h"
#include "screens/dev/devstagesscene.h"
#include "screens/dev/stagesamples.h"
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
#include "story/dev/devcutscene.h"
#include "story/storyscenes.h"
#include "story/dev/diarydevscenes.h"

namespace ov {

namespace {

// The gateway as the screens that call the backend need it.
ModuleNetwork& moduleNetwork(const char* scene) {
    auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
    plat::check(network != nullptr, std::string(scene) + " needs module_network");
    return *network;
}

}  // namespace

void registerScenes(plat::SceneManager& scenes) {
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
    for (const bool sample : {false, true}) {
        scenes.registerScene(sample ? DevResultScene::kName : ResultScene::kName, [sample] {
            plat::Runtime& runtime = plat::Runtime::current();
            ModuleNetwork& network = moduleNetwork(ResultScene::kName);
            SceneEntry enter = [&runtime](const std::string& name, const plat::Json& params) {
                runtime.scenes().gotoScene(name, params);
            };
            ShopWindows windows = makeShopWindows(runtime, network, storeClient());
            if (!sample) {
                return std::unique_ptr<plat::Scene>(std::make_unique<ResultScene>(
                    runtime, network, std::move(windows), enter, std::make_shared<ResultCBattle>(runtime, network)));
            }
            seedResultSamples(network);
            return std::unique_ptr<plat::Scene>(
                std::make_unique<DevResultScene>(runtime, network, std::move(windows), enter));
        });
    }
    scenes.registerScene(EquipScene::kName, [] {
        return std::make_unique<EquipScene>(plat::Runtime::current(), moduleNetwork(EquipScene::kName));
    });
    // The older fortify screen: registered, entered by nothing.
    scenes.registerScene(EquipFortifyScene::kName,
                         [] { return std::make_unique<EquipFortifyScene>(moduleNetwork(EquipFortifyScene::kName)); });
    scenes.registerScene(EquipShopScene::kName, [] {
        return std::make_unique<EquipShopScene>(plat::Runtime::current(), moduleNetwork(EquipShopScene::kName));
    });
    scenes.registerScene(LvPkgScene::kName, [] {
        auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
        plat::check(network != nullptr, "the level-up package needs module_network");
        return std::make_unique<LvPkgScene>(plat::Runtime::current(), *network, storeClient());
    });
    scenes.registerScene(VillageScene::kName, [] {
        auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
        plat::check(network != nullptr, "the village needs module_network");
        seedVillageSamples(*network);
        return std::make_unique<VillageScene>(plat::Runtime::current(), *network, storeClient());
    });
    scenes.registerScene(AzitScene::kName, [] {
        ModuleNetwork& network = moduleNetwork(AzitScene::kName);
        // Entered directly (--scene) with nobody logged in: the sample player.
        seedHideoutSamples(network);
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
    scenes.registerScene(MapSelectScene::kName, [] {
        auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
        plat::check(network != nullptr, "the stage select needs module_network");
        // Entered directly (--scene) with nobody logged in: the sample stages and player.
        if (!network->getLoggedIn()) seedStageSamples(*network);
        plat::Runtime& runtime = plat::Runtime::current();
        return std::make_unique<MapSelectScene>(runtime, *network, makeShopWindows(runtime, *network, storeClient()),
                                                [&runtime](const std::string& name, const plat::Json& params) {
                                                    runtime.scenes().gotoScene(name, params);
                                                });
    });
    scenes.registerScene(DevPopupScene::kName, [] { return std::make_unique<DevPopupScene>(); });
    scenes.registerScene(DevMailboxScene::kName, [] { return std::make_unique<DevMailboxScene>(); });
    scenes.registerScene(DevShopsScene::kName, [] { return std::make_unique<DevShopsScene>(); });
    scenes.registerScene(DevOptionsScene::kName, [] { return std::make_unique<DevOptionsScene>(); });
    scenes.registerScene(DevStagesScene::kName, [] { return std::make_unique<DevStagesScene>(); });
    for (const bool upgrade : {false, true}) {
        scenes.registerScene(upgrade ? DevEquipScene::kUpgradeName : DevEquipScene::kName, [upgrade] {
            return std::make_unique<DevEquipScene>(plat::Runtime::current(), moduleNetwork(DevEquipScene::kName),
                                                   upgrade);
        });
    }
    for (const bool owned : {false, true}) {
        const char* name = owned ? DevAzitInfoScene::kOwnedName : DevAzitInfoScene::kLockedName;
        scenes.registerScene(name, [owned, name] {
            return std::make_unique<DevAzitInfoScene>(
                plat::Runtime::current(), moduleNetwork(name),
                owned ? DevAzitInfoScene::kOwnedHero : DevAzitInfoScene::kLockedHero);
        });
    }
    scenes.registerScene("platform.demo", [] { return std::make_unique<plat::demo::DemoScene>(); });
    scenes.registerScene("platform.widgets", [] { return std::make_unique<plat::demo::WidgetsScene>(); });
    scenes.registerScene("dev.graveyard", [] { return std::make_unique<DevGraveyardScene>(); });
    scenes.registerScene(DevCombatScene::kName, [] { return std::make_unique<DevCombatScene>(); });
    scenes.registerScene(DevHeroesScene::kName,
                         [] { return std::make_unique<DevHeroesScene>(plat::Runtime::current()); });
    scenes.registerScene(DevItemViewsScene::kName, [] { return std::make_unique<DevItemViewsScene>(); });
    scenes.registerScene(DevBattleScene::kName,
                         [] { return std::make_unique<DevBattleScene>(plat::Runtime::current()); });
    scenes.registerScene(DevOlderScene::kName,
                         [] { return std::make_unique<DevOlderScene>(plat::Runtime::current()); });
    scenes.registerScene(DevSkillScene::kName, [] { return std::make_unique<DevSkillScene>(); });
    scenes.registerScene(DevGachaScene::kName, [] { return std::make_unique<DevGachaScene>(); });
    scenes.registerScene(DevRebirthScene::kName, [] { return std::make_unique<DevRebirthScene>(); });
    scenes.registerScene(DevSpecialEquipScene::kName, [] { return std::make_unique<DevSpecialEquipScene>(); });
    scenes.registerScene(DevEquipShopScene::kName, [] {
        return std::make_unique<DevEquipShopScene>(plat::Runtime::current(), moduleNetwork(DevEquipShopScene::kName));
    });
    scenes.registerScene(DevOldFortifyScene::kName,
                         [] { return std::make_unique<DevOldFortifyScene>(moduleNetwork(DevOldFortifyScene::kName)); });
    scenes.registerScene(DevCutsceneScene::kName,
                         [] { return std::make_unique<DevCutsceneScene>(plat::Runtime::current()); });
    scenes.registerScene(DevWalkScene::kName, [] { return std::make_unique<DevWalkScene>(plat::Runtime::current()); });
    registerDiaryDevScenes(scenes);
}

std::string firstSceneName() { return kFirstScene; }

}  // namespace ov
