#pragma once
// "scene.equipshopscene.equipshopscene": the equipment shop room with the
// character info bar, the currency bar and the front mask above it. Entered
// with {show = "equipPopup"} it opens the diamond box pop-up at once.

#include <memory>

#include "core/backkeys.h"
#include "core/ui/frontmask.h"
#include "platform/scene/scene.h"
#include "screens/common/hubcharinfo.h"
#include "core/game_context.h"

namespace plat {
class Runtime;
}

namespace ov {

class AssetInfoBar;
class EquipShop;
class ModuleNetwork;
class StoreClient;

class EquipShopScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.equipshopscene.equipshopscene";
    static constexpr const char* kScreenPath = "equipshop/";

    EquipShopScene(GameContext& context, ModuleNetwork& network, StoreClient& store);
    ~EquipShopScene() override;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    EquipShop& shop() { return *shop_; }
    AssetInfoBar& assetInfo() { return *assetInfo_; }

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    StoreClient& store_;
    std::shared_ptr<EquipShop> shop_;
    std::unique_ptr<HubCharInfo> charInfo_;
    std::shared_ptr<AssetInfoBar> assetInfo_;
    std::unique_ptr<FrontMask> frontMask_;
    BackKeyScope backKey_;
};

}  // namespace ov
