/*
 * Registers the development scenes with the scene manager, each as a name and a factory that
 * builds the scene when called. The factories hold references to the context, runtime, network and
 * store, so those objects must outlive them. devSamples stands apart from this: it supplies the
 * functions that fill in sample players for the registration of the game's own scenes.
 */
#include "app/dev/dev_scene_registry.h"

#include "actors/dev/devcombatscene.h"
#include "actors/dev/devheroesscene.h"
#include "app/scene_registry.h"
#include "battle/dev/devbattlescene.h"
#include "battle/dev/devolderscene.h"
#include "core/dev/devgraveyard.h"
#include "core/dev/devpopupscene.h"
#include "growth/dev/devgacha.h"
#include "growth/dev/devitemviews.h"
#include "growth/dev/devoldfortify.h"
#include "growth/dev/devrebirth.h"
#include "growth/dev/devskill.h"
#include "growth/dev/devspecialequip.h"
#include "growth/older/equipfortifyscene.h"
#include "online/dev/devmailboxscene.h"
#include "online/gateway/module_network.h"
#include "platform/demo/demo_scene.h"
#include "platform/demo/widgets_scene.h"
#include "platform/runtime/runtime.h"
#include "screens/dev/devazitinfoscene.h"
#include "screens/dev/devequipscene.h"
#include "screens/dev/devequipshopscene.h"
#include "screens/dev/devoptionsscene.h"
#include "screens/dev/devresultscene.h"
#include "screens/dev/devshopsscene.h"
#include "screens/dev/devstagesscene.h"
#include "screens/dev/hideoutsamples.h"
#include "screens/dev/stagesamples.h"
#include "screens/dev/villagesamples.h"
#include "screens/shop/shop_windows.h"
#include "screens/shop/store.h"
#include "story/dev/devcutscene.h"
#include "story/dev/diarydevscenes.h"

namespace ov {

// The functions are handed over uncalled and matched by position, so their order must follow the
// fields of DirectEntrySamples.
DirectEntrySamples devSamples() { return {seedVillageSamples, seedHideoutSamples, seedStageSamples}; }

void registerDevScenes(plat::SceneManager& scenes, const SceneParts& parts) {
    // The factories capture these by reference and so refer to the objects themselves, not to the
    // local names, which end with this function.
    GameContext& context = parts.context;
    plat::Runtime& runtime = parts.runtime;
    ModuleNetwork& network = parts.network;
    StoreClient& store = parts.store;
    scenes.registerScene(DevResultScene::kName, [&] {
        // Seeding waits until the factory runs, so registering alone leaves the network untouched.
        // It comes before the scene is built, so that the constructor already meets the seeded
        // network, and it is repeated at each build.
        seedResultSamples(network);
        return std::make_unique<DevResultScene>(context, network, makeShopWindows(context, network, store),
                                                sceneEntry(runtime));
    });
    // The older fortify screen, which no scene of the game enters.
    scenes.registerScene(EquipFortifyScene::kName,
                         [&] { return std::make_unique<EquipFortifyScene>(context, network); });
    scenes.registerScene(DevPopupScene::kName, [&] { return std::make_unique<DevPopupScene>(context); });
    scenes.registerScene(DevMailboxScene::kName, [&] { return std::make_unique<DevMailboxScene>(context, network); });
    scenes.registerScene(DevShopsScene::kName,
                         [&] { return std::make_unique<DevShopsScene>(context, network, store); });
    scenes.registerScene(DevOptionsScene::kName, [&] { return std::make_unique<DevOptionsScene>(context); });
    scenes.registerScene(DevStagesScene::kName, [&] { return std::make_unique<DevStagesScene>(context); });
    // One class serves two names: false registers kName and true kUpgradeName. upgrade is captured
    // by value because it ends with each pass of the loop, while the factory may run much later; a
    // reference to it would dangle.
    for (const bool upgrade : {false, true}) {
        scenes.registerScene(upgrade ? DevEquipScene::kUpgradeName : DevEquipScene::kName, [&, upgrade] {
            return std::make_unique<DevEquipScene>(context, network, store, upgrade);
        });
    }
    // One flag picks both the name and the hero: false pairs kLockedName with kLockedHero, true
    // pairs kOwnedName with kOwnedHero. The name is chosen now and the hero when the factory runs,
    // so owned has to be copied, as upgrade is above.
    for (const bool owned : {false, true}) {
        const char* name = owned ? DevAzitInfoScene::kOwnedName : DevAzitInfoScene::kLockedName;
        scenes.registerScene(name, [&, owned, name] {
            return std::make_unique<DevAzitInfoScene>(
                context, network, owned ? DevAzitInfoScene::kOwnedHero : DevAzitInfoScene::kLockedHero);
        });
    }
    // The two platform demos do without the game context: this one takes nothing and the next only
    // the runtime.
    scenes.registerScene("platform.demo", [] { return std::make_unique<plat::demo::DemoScene>(); });
    scenes.registerScene("platform.widgets", [&] { return std::make_unique<plat::demo::WidgetsScene>(runtime); });
    scenes.registerScene("dev.graveyard", [&] { return std::make_unique<DevGraveyardScene>(context); });
    scenes.registerScene(DevCombatScene::kName, [&] { return std::make_unique<DevCombatScene>(context); });
    scenes.registerScene(DevHeroesScene::kName, [&] { return std::make_unique<DevHeroesScene>(context); });
    scenes.registerScene(DevItemViewsScene::kName, [&] { return std::make_unique<DevItemViewsScene>(context); });
    // parts is read when the factory runs, so the SceneParts object itself must still exist then;
    // the other factories here need only the objects its members refer to.
    scenes.registerScene(DevBattleScene::kName,
                         [&] { return std::make_unique<DevBattleScene>(context, parts.startup); });
    scenes.registerScene(DevOlderScene::kName, [&] { return std::make_unique<DevOlderScene>(context); });
    scenes.registerScene(DevSkillScene::kName, [&] { return std::make_unique<DevSkillScene>(context); });
    scenes.registerScene(DevGachaScene::kName, [&] { return std::make_unique<DevGachaScene>(context); });
    scenes.registerScene(DevRebirthScene::kName, [&] { return std::make_unique<DevRebirthScene>(context); });
    scenes.registerScene(DevSpecialEquipScene::kName, [&] { return std::make_unique<DevSpecialEquipScene>(context); });
    scenes.registerScene(DevEquipShopScene::kName,
                         [&] { return std::make_unique<DevEquipShopScene>(context, network, store); });
    scenes.registerScene(DevOldFortifyScene::kName,
                         [&] { return std::make_unique<DevOldFortifyScene>(context, network); });
    scenes.registerScene(DevCutsceneScene::kName, [&] { return std::make_unique<DevCutsceneScene>(context); });
    scenes.registerScene(DevWalkScene::kName, [&] { return std::make_unique<DevWalkScene>(context); });
    // The diary scenes are registered by a function of their own, which gets only the manager and
    // the context.
    registerDiaryDevScenes(scenes, context);
}

}  // namespace ov
