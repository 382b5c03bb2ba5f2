/*
 * Takes the title scene through its stages: create builds the layers, the background and the title
 * UI once, show sets them moving when the scene has fully arrived, hide stops them as it begins to
 * leave, and destroy takes them apart. The hero alone is made anew at each show and dropped at
 * each hide, so a hero changed elsewhere is picked up on return. Destroy repeats the hero's
 * teardown for the case that no hide came first.
 */
#include "screens/title/titlescene.h"

#include "core/globals.h"
#include "core/scenery/bgdata.h"
#include "core/services/ga.h"
#include "core/services/soundtrack.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"

namespace ov {

TitleScene::TitleScene(GameContext& context, ModuleNetwork& network)
    : context_(context),
      runtime_(context.runtime()),
      network_(network),
      title_(context, network),
      heroes_(context, network) {}

TitleScene::~TitleScene() = default;

void TitleScene::create(const plat::Json&) {
    // Entered directly, before any start-up has pointed it at the packs.
    if (context_.state().resourceDirectory.empty())
        context_.state().resourceDirectory = runtime_.device().documentsDirectory();
    layers_->initialize();
    view().insert(layers_->display_obj());
    bg_ = std::make_shared<parallaxScroll>(context_);
    bg_->initialize(layers_, loadBgData("graveyard"));
    title_.initialize();
    view().insert(title_.display_obj());
}

void TitleScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    context_.ga().enterScene("title/");
    network_.ui().hideBusy();
    bg_->scroll();
    hero_ = heroes_.build(layers_.get(), nullptr);
    if (hero_) {
        hero_->setInit(std::nullopt);
        // Armed first: arming puts the hero on its standing place, and it runs in from off screen.
        hero_->setPos(kHeroFromX, std::nullopt);
        hero_->figure().moveTo(kHeroToX, std::nullopt, kHeroRunMs);
    }
    title_.run();
    context_.soundtrack().start("Soldiers.mp3");
    // Held in backKey_, so hide can give the key up again with a reset.
    backKey_ = context_.state().backKeys.push(BackHandler::exitGame());
    // A missing or non-numeric setting leaves autoStart_ empty, and the title then waits for a
    // press.
    if (const plat::Json* delay = runtime_.settings().find(kStartSetting); delay && delay->is_number()) {
        autoStart_ = runtime_.app().performWithDelay(scope_, delay->get<double>(),
                                                     [this](const plat::TimerEvent&) { title_.pressStart(); });
    }
}

void TitleScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    // Cancelled first, so a pending automatic start can't press the button of a title that is
    // leaving.
    autoStart_.cancel();
    title_.stop();
    if (hero_) {
        hero_->stop();
        hero_->removeAll();
        hero_.reset();
    }
    bg_->stopScroll();
    backKey_.reset();
}

void TitleScene::destroy() {
    autoStart_.cancel();
    if (hero_) {
        hero_->stop();
        hero_->removeAll();
        hero_.reset();
    }
    title_.stop();
    title_.removeAll();
    if (bg_) {
        bg_->removeAll();
        bg_.reset();
    }
    layers_->removeAll();
}

}  // namespace ov
