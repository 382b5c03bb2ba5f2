#pragma once
// "scene.mapselectscene.mapselectscene": the stage select. The world map with
// the character and currency bars on top and the adventure and weekly lists
// over them; entered with {stageID} it opens that stage's list at once.

#include <memory>

#include "core/backkeys.h"
#include "core/ui/frontmask.h"
#include "platform/scene/scene.h"
#include "screens/shop/assetinfo.h"
#include "screens/common/hubcharinfo.h"
#include "screens/worldmap/worldmap.h"
#include "core/game_context.h"

namespace ov {

class MapSelectScene : public plat::Scene {
public:
    static constexpr const char* kName = kMapSelectScene;

    // enter: scene changes with parameters (the runtime's scene manager in the game).
    MapSelectScene(GameContext& context, ModuleNetwork& network, ShopWindows windows, SceneEntry enter);
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    WorldMap& worldMap() { return *worldMap_; }
    MapSelect& adventure() { return *adventure_; }
    WeekDay& weekly() { return *weekly_; }
    AssetInfoBar& assetInfo() { return *assetInfo_; }
    HubCharInfo& charInfo() { return charInfo_; }

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    std::shared_ptr<MapSelect> adventure_;
    std::shared_ptr<WeekDay> weekly_;
    std::shared_ptr<WorldMap> worldMap_;
    HubCharInfo charInfo_;
    std::shared_ptr<AssetInfoBar> assetInfo_;
    FrontMask frontMask_;
    BackKeyScope backKey_;
};

}  // namespace ov
