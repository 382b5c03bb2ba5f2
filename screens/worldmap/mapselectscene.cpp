/*
 * Joins the world map, its stage lists and the character and currency bars into one scene. The
 * parts are made in the constructor, set up and stacked in create, and brought up to date in show
 * once the scene is fully on. While shown, the scene holds the back key for the map, and it
 * registers its currency bar with the network, which keeps it until destroy or another
 * registration.
 */
#include "screens/worldmap/mapselectscene.h"

#include "core/globals.h"
#include "core/services/ga.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"

namespace ov {

using plat::Json;

MapSelectScene::MapSelectScene(GameContext& context, ModuleNetwork& network, ShopWindows windows, SceneEntry enter)
    : context_(context),
      runtime_(context.runtime()),
      network_(network),
      adventure_(std::make_shared<MapSelect>(StageListContext{context, network, enter})),
      weekly_(std::make_shared<WeekDay>(StageListContext{context, network, enter})),
      worldMap_(std::make_shared<WorldMap>(StageListContext{context, network, enter})),
      charInfo_(context, network),
      assetInfo_(std::make_shared<AssetInfoBar>(context, network, std::move(windows))) {}

void MapSelectScene::create(const Json&) {
    adventure_->initialize();
    weekly_->initialize();
    // The map keeps plain pointers to both lists, which this scene owns.
    worldMap_->initialize(*adventure_, *weekly_);
    charInfo_.initialize();
    assetInfo_->initialize();
    frontMask_.initialize(context_);
    // Later entries lie above earlier ones, so the lists cover the bars and the mask covers them
    // all.
    for (const auto& object : {std::static_pointer_cast<plat::DisplayObject>(worldMap_->display_obj()),
                               std::static_pointer_cast<plat::DisplayObject>(charInfo_.display_obj()),
                               std::static_pointer_cast<plat::DisplayObject>(assetInfo_->display_obj()),
                               std::static_pointer_cast<plat::DisplayObject>(adventure_->display_obj()),
                               std::static_pointer_cast<plat::DisplayObject>(weekly_->display_obj()),
                               std::static_pointer_cast<plat::DisplayObject>(frontMask_.display_obj())})
        view().insert(object);
}

void MapSelectScene::show(plat::ScenePhase phase, const Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    context_.ga().enterScene("mapselect/");
    // The map takes the back key first, so a list opened for a stage holds it
    // and hands it back to the map when it closes.
    backKey_ = context_.state().backKeys.push(BackHandler(
        [map = std::weak_ptr<WorldMap>(worldMap_)] {
            if (auto m = map.lock()) m->onBack();
        },
        this));
    // The result is ignored: for an unknown stage no list opens and the plain map stays.
    if (const Json* stageId = plat::field(params, "stageID")) worldMap_->showListOf(*stageId);
    charInfo_.showUI();
    assetInfo_->showUI();
    charInfo_.refresh();
    assetInfo_->run();
    runtime_.scenes().removeScene("scene.playscene.playscene");
    worldMap_->show();
    network_.setAssetInfo(assetInfo_.get());
}

void MapSelectScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    assetInfo_->stop();
    backKey_.reset();
}

void MapSelectScene::destroy() {
    // Replies after this must not reach a bar that is gone.
    if (network_.assetInfo() == assetInfo_.get()) network_.setAssetInfo(nullptr);
    frontMask_.removeAll();
    assetInfo_->stop();
    assetInfo_->removeAll();
    charInfo_.removeAll();
    adventure_->removeAll();
    weekly_->removeAll();
    worldMap_->removeAll();
}

}  // namespace ov
