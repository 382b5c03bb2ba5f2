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
#include "core/game_context.h"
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

void registerScenes(plat::SceneManager& scenes, GameContext& context, ModuleNetwork& network, StoreClient& store) {
    plat::Runtime& runtime = context.runtime();
    scenes.registerScene(InitScene::kName, [] { return std::make_unique<InitScene>(); });
    scenes.registerScene(LoadingScene::kName, [] { return std::make_unique<LoadingScene>(); });
    // The start-up chain, the cut-scenes, and the screens it enters.
    scenes.registerScene(kBeforeTitleScene, [&] { return std::make_unique<BeforeTitleScene>(runtime); });
    scenes.registerScene(TitleScene::kName, [&] { return std::make_unique<TitleScene>(runtime, network); });
    scenes.registerScene(CreditScene::kName, [&] { return std::make_unique<CreditScene>(runtime, network); });
    registerStoryScenes(scenes, runtime, network);
    // The battle, and the screens it leads to.
    scenes.registerScene(PlayScene::kName, [&] {
        return std::make_unique<PlayScene>(runtime, std::make_unique<NetworkBattleGateway>(network),
                                           battleHudParts(runtime, std::make_shared<NetworkHudGateway>(network)));
    });
    for (const bool sample : {false, true}) {
        scenes.registerScene(sample ? DevResultScene::kName : ResultScene::kName, [&, sample] {
            SceneEntry enter = [&runtime](const std::string& name, const plat::Json& params) {
                runtime.scenes().gotoScene(name, params);
            };
            ShopWindows windows = makeShopWindows(runtime, network, store);
            if (!sample) {
                return std::unique_ptr<plat::Scene>(std::make_unique<ResultScene>(
                    runtime, network, std::move(windows), enter, std::make_shared<ResultCBattle>(runtime, network)));
            }
            seedResultSamples(network);
            return std::unique_ptr<plat::Scene>(
                std::make_unique<DevResultScene>(runtime, network, std::move(windows), enter));
        });
    }
    scenes.registerScene(EquipScene::kName, [&] { return std::make_unique<EquipScene>(runtime, network, store); });
    // The older fortify screen: registered, entered by nothing.
    scenes.registerScene(EquipFortifyScene::kName, [&] { return std::make_unique<EquipFortifyScene>(network); });
    scenes.registerScene(EquipShopScene::kName,
                         [&] { return std::make_unique<EquipShopScene>(runtime, network, store); });
    scenes.registerScene(LvPkgScene::kName, [&] { return std::make_unique<LvPkgScene>(runtime, network, store); });
    scenes.registerScene(VillageScene::kName, [&] {
        seedVillageSamples(network);
        return std::make_unique<VillageScene>(runtime, network, store);
    });
    scenes.registerScene(AzitScene::kName, [&] {
        // Entered directly (--scene) with nobody logged in: the sample player.
        seedHideoutSamples(network);
        return std::make_unique<AzitScene>(runtime, network, makeShopWindows(runtime, network, store));
    });
    scenes.registerScene(RovazoScene::kName, [&] { return std::make_unique<RovazoScene>(runtime); });
    scenes.registerScene(RebirthScene::kName, [&] {
        return std::make_unique<RebirthScene>(runtime, network, [&store](std::function<void()> done) {
            store.purchase(StoreClient::kRebirthElixir, std::move(done));
        });
    });
    scenes.registerScene(EmptyScene::kName, [] { return std::make_unique<EmptyScene>(); });
    scenes.registerScene(MapSelectScene::kName, [&] {
        // Entered directly (--scene) with nobody logged in: the sample stages and player.
        if (!network.getLoggedIn()) seedStageSamples(network);
        return std::make_unique<MapSelectScene>(runtime, network, makeShopWindows(runtime, network, store),
                                                [&runtime](const std::string& name, const plat::Json& params) {
                                                    runtime.scenes().gotoScene(name, params);
                                                });
    });
    scenes.registerScene(DevPopupScene::kName, [] { return std::make_unique<DevPopupScene>(); });
    scenes.registerScene(DevMailboxScene::kName, [] { return std::make_unique<DevMailboxScene>(); });
    scenes.registerScene(DevShopsScene::kName,
                         [&] { return std::make_unique<DevShopsScene>(runtime, network, store); });
    scenes.registerScene(DevOptionsScene::kName, [] { return std::make_unique<DevOptionsScene>(); });
    scenes.registerScene(DevStagesScene::kName, [] { return std::make_unique<DevStagesScene>(); });
    for (const bool upgrade : {false, true}) {
        scenes.registerScene(upgrade ? DevEquipScene::kUpgradeName : DevEquipScene::kName, [&, upgrade] {
            return std::make_unique<DevEquipScene>(runtime, network, store, upgrade);
        });
    }
    for (const bool owned : {false, true}) {
        const char* name = owned ? DevAzitInfoScene::kOwnedName : DevAzitInfoScene::kLockedName;
        scenes.registerScene(name, [&, owned, name] {
            return std::make_unique<DevAzitInfoScene>(
                runtime, network, owned ? DevAzitInfoScene::kOwnedHero : DevAzitInfoScene::kLockedHero);
        });
    }
    scenes.registerScene("platform.demo", [] { return std::make_unique<plat::demo::DemoScene>(); });
    scenes.registerScene("platform.widgets", [] { return std::make_unique<plat::demo::WidgetsScene>(); });
    scenes.registerScene("dev.graveyard", [] { return std::make_unique<DevGraveyardScene>(); });
    scenes.registerScene(DevCombatScene::kName, [] { return std::make_unique<DevCombatScene>(); });
    scenes.registerScene(DevHeroesScene::kName, [&] { return std::make_unique<DevHeroesScene>(runtime); });
    scenes.registerScene(DevItemViewsScene::kName, [] { return std::make_unique<DevItemViewsScene>(); });
    scenes.registerScene(DevBattleScene::kName, [&] { return std::make_unique<DevBattleScene>(runtime); });
    scenes.registerScene(DevOlderScene::kName, [&] { return std::make_unique<DevOlderScene>(runtime); });
    scenes.registerScene(DevSkillScene::kName, [] { return std::make_unique<DevSkillScene>(); });
    scenes.registerScene(DevGachaScene::kName, [] { return std::make_unique<DevGachaScene>(); });
    scenes.registerScene(DevRebirthScene::kName, [] { return std::make_unique<DevRebirthScene>(); });
    scenes.registerScene(DevSpecialEquipScene::kName, [] { return std::make_unique<DevSpecialEquipScene>(); });
    scenes.registerScene(DevEquipShopScene::kName,
                         [&] { return std::make_unique<DevEquipShopScene>(runtime, network, store); });
    scenes.registerScene(DevOldFortifyScene::kName, [&] { return std::make_unique<DevOldFortifyScene>(network); });
    scenes.registerScene(DevCutsceneScene::kName, [&] { return std::make_unique<DevCutsceneScene>(runtime); });
    scenes.registerScene(DevWalkScene::kName, [&] { return std::make_unique<DevWalkScene>(runtime); });
    registerDiaryDevScenes(scenes);
}

std::string firstSceneName() { return kFirstScene; }

}  // namespace ov
