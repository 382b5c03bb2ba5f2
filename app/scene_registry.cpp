/*
 * Ties each scene name to a factory that builds the scene from the run's shared services.
 * Registration builds no scene; the factories keep references to the services and make the scene,
 * with any gateways or shop windows of its own, when they are called. Some factories first run a
 * sample callback that fills the network module with data for a scene entered directly. Scenes
 * that must move on to another scene are handed a small callable instead of the scene manager.
 */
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
#include "core/game_context.h"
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

// The factories outlive this call. They refer to the objects named in `parts`, and the one for
// kBeforeTitleScene reads `parts` itself, so all of these must stay alive for as long as a factory
// can be called. The callbacks in `samples` are copied into their factories, so `samples` may be a
// temporary.
void registerScenes(plat::SceneManager& scenes, const SceneParts& parts, const DirectEntrySamples& samples) {
    GameContext& context = parts.context;
    plat::Runtime& runtime = parts.runtime;
    ModuleNetwork& network = parts.network;
    StoreClient& store = parts.store;
    scenes.registerScene(InitScene::kName, [] { return std::make_unique<InitScene>(); });
    scenes.registerScene(LoadingScene::kName, [&] { return std::make_unique<LoadingScene>(context); });
    // The start-up chain, the cut-scenes, and the screens it enters.
    scenes.registerScene(kBeforeTitleScene, [&] { return std::make_unique<BeforeTitleScene>(parts.startup); });
    scenes.registerScene(TitleScene::kName, [&] { return std::make_unique<TitleScene>(context, network); });
    scenes.registerScene(CreditScene::kName, [&] { return std::make_unique<CreditScene>(context, network); });
    registerStoryScenes(scenes, context, network);
    // The battle, and the screens it leads to.
    scenes.registerScene(PlayScene::kName, [&] {
        // Each battle gets fresh gateways, both working over the one shared network module. The
        // scene takes sole ownership of the battle gateway, while the HUD gateway is passed as a
        // shared pointer.
        return std::make_unique<PlayScene>(context, std::make_unique<NetworkBattleGateway>(network),
                                           battleHudParts(context, std::make_shared<NetworkHudGateway>(network)));
    });
    scenes.registerScene(ResultScene::kName, [&] {
        // The shop windows and the ResultCBattle are made anew for each result scene, so neither
        // carries state over from an earlier one.
        return std::make_unique<ResultScene>(context, network, makeShopWindows(context, network, store),
                                             sceneEntry(runtime), std::make_shared<ResultCBattle>(runtime, network));
    });
    scenes.registerScene(EquipScene::kName, [&] { return std::make_unique<EquipScene>(context, network, store); });
    scenes.registerScene(EquipShopScene::kName,
                         [&] { return std::make_unique<EquipShopScene>(context, network, store); });
    scenes.registerScene(LvPkgScene::kName, [&] { return std::make_unique<LvPkgScene>(context, network, store); });
    // The callback runs before the scene is constructed, so the constructor already finds the
    // sample data in the network module. Without a callback the scene starts from whatever the
    // module holds.
    scenes.registerScene(VillageScene::kName, [&, seed = samples.village] {
        if (seed) seed(network);
        return std::make_unique<VillageScene>(context, network, store);
    });
    scenes.registerScene(AzitScene::kName, [&, seed = samples.hideout] {
        // Entered directly (--scene) with nobody logged in: the sample player, if any.
        if (seed) seed(network);
        return std::make_unique<AzitScene>(context, network, makeShopWindows(context, network, store));
    });
    scenes.registerScene(RovazoScene::kName, [&] { return std::make_unique<RovazoScene>(context); });
    scenes.registerScene(RebirthScene::kName, [&] {
        // The scene gets a purchase callable for this one product and needs no StoreClient itself.
        // The callable refers to the store, which must outlive the scene; `done` is moved on to
        // the purchase call.
        return std::make_unique<RebirthScene>(context, network, [&store](std::function<void()> done) {
            store.purchase(StoreClient::kRebirthElixir, std::move(done));
        });
    });
    scenes.registerScene(EmptyScene::kName, [] { return std::make_unique<EmptyScene>(); });
    // The login test keeps sample data from replacing a real player's: after a normal login the
    // callback is skipped even when one was given.
    scenes.registerScene(MapSelectScene::kName, [&, seed = samples.stages] {
        // Entered directly (--scene) with nobody logged in: the sample stages and player, if any.
        if (seed && !network.getLoggedIn()) seed(network);
        return std::make_unique<MapSelectScene>(context, network, makeShopWindows(context, network, store),
                                                sceneEntry(runtime));
    });
}

SceneEntry sceneEntry(plat::Runtime& runtime) {
    // The scene manager is fetched from the runtime at each call, not when the callable is made.
    // The callable holds a plain reference, so it must not be used after the runtime is gone.
    return [&runtime](const std::string& name, const plat::Json& params) { runtime.scenes().gotoScene(name, params); };
}

// The run boots into this scene when the command line names none.
std::string firstSceneName() { return kFirstScene; }

}  // namespace ov
