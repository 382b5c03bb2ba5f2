#pragma once
// "scene.azitscene.azitscene": the hideout. The room, the currency bar and
// the letterbox mask; entered with {show = "diary"} it opens the diary over
// the room at once. The back key goes to the village.

#include <memory>

#include "core/backkeys.h"
#include "core/ui/frontmask.h"
#include "platform/scene/scene.h"
#include "screens/hideout/azit.h"
#include "screens/shop/assetinfo.h"
#include "core/game_context.h"

namespace ov {

class AzitScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.azitscene.azitscene";
    static constexpr const char* kMusic = "House.mp3";

    AzitScene(GameContext& context, ModuleNetwork& network, ShopWindows windows);
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    Azit& room() { return *room_; }
    AssetInfoBar& assetInfo() { return *assetInfo_; }

private:
    GameContext& context_;
    ModuleNetwork& network_;
    std::shared_ptr<Azit> room_;
    std::shared_ptr<AssetInfoBar> assetInfo_;
    FrontMask frontMask_;
    BackKeyScope backKey_;
};

}  // namespace ov
