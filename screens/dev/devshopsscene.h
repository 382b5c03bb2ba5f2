#pragma once
// "dev.shops": the currency bar over a plain hub backdrop with a sample
// player, then each shop window in turn (diamonds from 1 s, fate from 2 s,
// gold with sample results from 3 s), so screenshots at frames 30, 90, 150
// and 240 show each one. Nothing is sent to a backend.

#include <memory>

#include "core/ui/frontmask.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/scene/scene.h"
#include "screens/shop/assetinfo.h"
#include "core/game_context.h"

namespace plat {
class Runtime;
}

namespace ov {

class StoreClient;

class DevShopsScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.shops";

    DevShopsScene(GameContext& context, ModuleNetwork& network, StoreClient& store)
        : context_(context),
          runtime_(context.runtime()),
          network_(network),
          store_(store) {}

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    void preview(ShopWindowBase& window, ShopWindowBase* previous);

    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    StoreClient& store_;
    std::shared_ptr<AssetInfoBar> bar_;
    FrontMask frontMask_;
    plat::OwnerScope scope_;
};

// A sample player and the shop tables, where the main box has none.
void seedShopSamples(ModuleNetwork& network);

}  // namespace ov
