/*
 * Asks the backend to start the stage and, once the reply comes, enters the loading scene with a
 * record that names the battle as the scene to follow.
 */
#include "battle/scene/gotoplayscene.h"

#include "battle/scene/playscene.h"
#include "core/ui/loadingscene.h"

namespace ov {

// A reply lacking either field still gives a complete record, with an empty item array or a null
// stageInfo.
plat::Json battleStartParams(const plat::Json& stageID, const plat::Json& startGameReply) {
    const plat::Json* items = plat::field(startGameReply, "itemList");
    const plat::Json* script = plat::field(startGameReply, "stageInfo");
    return {{"stageID", stageID},
            {"items", items && items->is_array() ? *items : plat::Json::array()},
            {"stageInfo", script ? *script : plat::Json()},
            {"nextScene", PlayScene::kName}};
}

void gotoPlayScene(plat::Runtime& runtime, ModuleNetwork& network, const plat::Json& stageID) {
    plat::Runtime* rt = &runtime;
    network.cloud().startGame(runtime.app().lifetime(), stageID, [rt, stageID](const plat::Json& reply) {
        rt->scenes().gotoScene(LoadingScene::kName, battleStartParams(stageID, reply));
    });
}

}  // namespace ov
