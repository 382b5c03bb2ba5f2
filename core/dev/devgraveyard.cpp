/*
 * Builds the scene in create, sets it moving once shown, halts it when hiding starts and takes it
 * apart in destroy. Background and hero share one layer setter, and the context's position updater
 * is given the background here and started and stopped along with its scrolling.
 */
#include "core/dev/devgraveyard.h"

#include "core/scenery/bgdata.h"
#include "core/globals.h"
#include "core/scenery/positionupdater.h"
#include "platform/runtime/runtime.h"

namespace ov {

void DevGraveyardScene::create(const plat::Json&) {
    // Entered directly, before any start-up has pointed it at the packs.
    Globals& state = context_.state();
    // A directory that is already set is kept.
    if (state.resourceDirectory.empty()) state.resourceDirectory = context_.runtime().device().documentsDirectory();
    layers_->initialize();
    view().insert(layers_->display_obj());
    background_ = std::make_shared<parallaxScroll>(context_);
    background_->initialize(layers_, loadBgData("graveyard"));

    SpineOptions hero;
    hero.jsonFile = "images/dev/dev_hero.json";
    hero.imageSheet = "images/dev/devhero.png";
    hero.imageSheetLua = "imageAtlases.devhero";
    hero_ = std::make_shared<SpineLoader>(context_);
    hero_->load(1.5, hero);
    // The same ground line goes to the figure, the hero's position and its updater; change them
    // together.
    heroFigure_->setGround(kGroundY);
    hero_->getObj()->setOwner(heroFigure_);
    hero_->setPosition(300, kGroundY);
    layers_->setObj(hero_->getObj(), "pc");
    hero_->setSequence({"run", true, std::nullopt, std::nullopt});
    hero_->play();

    context_.positionUpdater().initialize(background_);
    hero_->mover().addUpdater(kGroundY);
}

void DevGraveyardScene::show(plat::ScenePhase phase, const plat::Json&) {
    // Other phases are ignored, so motion starts once per showing.
    if (phase != plat::ScenePhase::Did) return;
    background_->scroll();
    context_.positionUpdater().run();
}

void DevGraveyardScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    context_.positionUpdater().stop();
    background_->stopScroll();
}

void DevGraveyardScene::destroy() {
    // Needs create to have run, as hero_ and background_ are null until then.
    hero_->mover().removeUpdater();
    context_.positionUpdater().removeAll();
    background_->removeAll();
    hero_->removeAll();
    layers_->removeAll();
}

}  // namespace ov
