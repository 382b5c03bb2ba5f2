/*
 * Runs the village screen from building to teardown. create builds the scenery, hero, menu and
 * event popup and hands the first three to the walking controller. show picks an entrance from the
 * previous scene's name, starts the timed walk and ends in arrive, which brings up the menu and
 * the controller. hide cancels the timers, stops the menu, controller and hero, and gives up the
 * back key. The timers share one map, so a new show or a hide can cancel a walk still under way.
 */
#include "screens/village/villagescene.h"

#include "core/globals.h"
#include "core/scenery/bgdata.h"
#include "core/services/ga.h"
#include "core/services/soundtrack.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "screens/village/villagehero.h"

namespace ov {

namespace {

constexpr const char* kTitleScene = "scene.titlescene.titlescene";
constexpr const char* kLoadingScene = "scene.loadingscene";
constexpr const char* kResultScene = "scene.resultscene.resultscene";

}  // namespace

// An empty name counts as the title. After a fresh creation, a name other than the loading, result
// or stage select scene is turned into the title too, so coming from the equip scene gives
// FromLeft. Without a fresh creation the same name falls through to None.
VillageWalkIn villageWalkIn(const std::string& previous, bool createdBefore) {
    std::string p = previous.empty() ? kTitleScene : previous;
    if (createdBefore && p != kLoadingScene && p != kResultScene && p != VillageCommand::kMapSelectScene)
        p = kTitleScene;
    if (p == kTitleScene || p == kLoadingScene) return VillageWalkIn::FromLeft;
    if (p == VillageCommand::kMapSelectScene || p == kResultScene) return VillageWalkIn::FromRight;
    return VillageWalkIn::None;
}

VillageScene::VillageScene(GameContext& context, ModuleNetwork& network, StoreClient& store, FigureFactory makeFigure)
    : context_(context),
      runtime_(context.runtime()),
      network_(network),
      makeFigure_(std::move(makeFigure)),
      menu_(std::make_shared<GeneralUI>(context, network, store)),
      command_(context, network) {}

VillageScene::~VillageScene() = default;

void VillageScene::create(const plat::Json&) {
    layers_ = std::make_shared<layerSetter>();
    layers_->initialize();
    view().insert(layers_->display_obj());
    parallax_ = std::make_shared<parallaxScroll>(context_);
    parallax_->initialize(layers_, loadBgData("village"));
    if (makeFigure_) {
        hero_ = makeFigure_(*layers_);
    } else {
        hero_ = VillageHero::create(context_, network_, network_.getCurrentCharacter(), *layers_);
    }
    plat::check(hero_ != nullptr, "the village has no hero for the current character");
    // The menu and the controller need each other: the menu takes command_ before it is
    // initialized, and command_ then gets the finished menu.
    menu_->initialize(command_, *parallax_);
    view().insert(menu_->display_obj());
    command_.initialize(*parallax_, *hero_, *menu_);
    eventPopup_ = std::make_shared<EventPopup>(context_, network_);
    eventPopup_->initialize();
    view().insert(eventPopup_->display_obj());
    frontMask_.initialize(context_);
    // Inserted last, so the mask lies above the scenery, the menu and the popup.
    view().insert(frontMask_.display_obj());
    createdBefore_ = true;
}

void VillageScene::show(plat::ScenePhase phase, const plat::Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    context_.ga().enterScene("village/");
    hero_->setInit();
    context_.soundtrack().start("Village.mp3");
    // A walk left over from an earlier show would otherwise reach arrive in the middle of the new
    // entrance.
    for (auto& [name, timer] : timers_) timer.cancel();
    timers_.clear();

    const VillageWalkIn walkIn = villageWalkIn(runtime_.scenes().previousName(), createdBefore_);
    // Cleared once it is read, so a later show of the same built scene goes by the real previous
    // name.
    createdBefore_ = false;
    const plat::Json* show = plat::field(params, "show");
    const bool openSkill = show && show->is_string() && show->get<std::string>() == "skill";
    auto& app = runtime_.app();
    switch (walkIn) {
        case VillageWalkIn::FromLeft:
            menu_->setInit();
            hero_->setPos(0, std::nullopt);
            parallax_->farLeft();
            // The hero waits 300 ms and then walks for 2000 ms. The second timer starts together
            // with the walk and lasts as long, so arrive runs about 2300 ms after this show.
            timers_["walkIn"] = app.performWithDelay(alive_, kWalkDelayMs, [this, openSkill](const plat::TimerEvent&) {
                hero_->moveTo(VillageCommand::kRestX, std::nullopt, kWalkMs);
                timers_["standRightTimer"] =
                    runtime_.app().performWithDelay(alive_, kWalkMs, [this, openSkill](const plat::TimerEvent&) {
                        // The popup state is read on arrival, not when the walk begins; 0 opens
                        // the notice.
                        arrive(false, openSkill, context_.state().eventPopupChecker == 0);
                    });
            });
            break;
        case VillageWalkIn::FromRight:
            menu_->setInit();
            hero_->setPos(kScreenWidth, std::nullopt);
            parallax_->farRight();
            timers_["walkIn"] = app.performWithDelay(alive_, kWalkDelayMs, [this, openSkill](const plat::TimerEvent&) {
                hero_->walkLeft();
                hero_->moveTo(VillageCommand::kRestX, std::nullopt, kWalkMs);
                timers_["standLeftTimer"] = runtime_.app().performWithDelay(
                    alive_, kWalkMs, [this, openSkill](const plat::TimerEvent&) { arrive(true, openSkill, false); });
            });
            break;
        case VillageWalkIn::None:
            menu_->showUI();
            hero_->setPos(VillageCommand::kRestX, std::nullopt);
            command_.run();
            menu_->run();
            break;
    }
    // A village entered without a player (a development entry) shows the mails it holds.
    if (network_.getUserId()) {
        // The reply itself is not used: the mails are read from the player once it has come.
        network_.cloud().mailBox_getMails(
            alive_, [this](const plat::Json&) { command_.refreshMail(network_.player().getMails()); });
    } else {
        command_.refreshMail(network_.player().getMails());
    }
    backKey_ = context_.state().backKeys.push(BackHandler::exitGame());
}

void VillageScene::arrive(bool facingLeft, bool openSkill, bool openNotice) {
    if (facingLeft) hero_->standLeft();
    else hero_->standRight();
    menu_->showUI();
    command_.run();
    menu_->run();
    if (openSkill) menu_->onSkill();
    if (openNotice) eventPopup_->show();
}

void VillageScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    // Without this a pending walk could still call arrive and start again what is stopped below.
    for (auto& [name, timer] : timers_) timer.cancel();
    timers_.clear();
    menu_->stop();
    command_.stop();
    hero_->stop();
    backKey_.reset();
}

void VillageScene::destroy() {
    for (auto& [name, timer] : timers_) timer.cancel();
    frontMask_.removeAll();
    // The null tests let destroy run when create did not finish; menu_ and command_ exist from the
    // constructor on.
    if (eventPopup_) eventPopup_->removeAll();
    command_.removeAll();
    menu_->removeAll();
    if (hero_) hero_->removeAll();
    if (parallax_) parallax_->removeAll();
    if (layers_) layers_->removeAll();
}

}  // namespace ov
