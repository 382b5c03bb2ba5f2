#pragma once
// "scene.equipscene.equipscene": the equipment screen. It builds the stats
// panel, the bag, the item description, the upgrade panel, the currency bar
// and the front mask once, wires them to one another, and hands the screen's
// showing and the back key to them; the bag drives the rest.

#include <memory>

#include "core/backkeys.h"
#include "core/ui/frontmask.h"
#include "growth/stats/herofigure.h"
#include "platform/scene/scene.h"
#include "screens/shop/shop_window.h"
#include "core/game_context.h"

namespace plat {
class Runtime;
}

namespace ov {

class AssetInfoBar;
class ContentLock;
class Description;
class Fortify;
class Inventory;
class ModuleNetwork;
class Stats;
class StoreClient;

class EquipScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.equipscene.equipscene";
    static constexpr const char* kScreenPath = "equip/";
    static constexpr const char* kContentKey = "equip";

    // Without a figure factory the stats panel shows the hero classes' figures.
    EquipScene(GameContext& context, ModuleNetwork& network, StoreClient& store, HeroFigureFactory figures = {});
    ~EquipScene() override;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    Stats& stats() { return *stats_; }
    Inventory& bag() { return *bag_; }
    Description& description() { return *description_; }
    Fortify& fortify() { return *fortify_; }
    AssetInfoBar& assetInfo() { return *assetInfo_; }

private:
    // The gold window refreshes the bag when it closes.
    struct BagRefresh : Refreshable {
        Inventory* bag = nullptr;
        void refresh() override;
    };

    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    StoreClient& store_;
    HeroFigureFactory figures_;
    std::unique_ptr<ContentLock> contentLock_;
    std::shared_ptr<Stats> stats_;
    std::shared_ptr<Inventory> bag_;
    std::shared_ptr<Description> description_;
    std::shared_ptr<Fortify> fortify_;
    std::shared_ptr<AssetInfoBar> assetInfo_;
    std::unique_ptr<FrontMask> frontMask_;
    BagRefresh bagRefresh_;
    BackKeyScope backKey_;
};

}  // namespace ov
