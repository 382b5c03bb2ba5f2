/*
 * Runs one battle as a scene: create builds the manager and front mask, show starts the battle,
 * hide stops it, and destroy or the destructor tears it down. Showing a scene that has already
 * started replaces the manager, so a pointer taken from manager() does not survive that.
 */
#include "battle/scene/playscene.h"

#include "core/functions.h"
#include "core/services/ga.h"
#include "core/services/sfx.h"
#include "platform/app/error.h"
#include "platform/json/json_int.h"

namespace ov {

namespace {

int stageOf(const plat::Json& params) {
    const plat::Json* id = plat::field(params, "stageID");
    const std::optional<int> number = id ? plat::readInt(*id) : std::nullopt;
    // The dereference below relies on this check not returning when the id is missing or is no
    // integer.
    plat::check(number.has_value(), "the battle needs a stageID");
    return *number;
}

plat::Json listOf(const plat::Json& params, const std::string& key) {
    const plat::Json* list = plat::field(params, key);
    return list && list->is_array() ? *list : plat::Json::array();
}

}  // namespace

PlayScene::PlayScene(GameContext& context, std::unique_ptr<BattleGateway> gateway, BattleHudFactory hud)
    : context_(context),
      runtime_(context.runtime()),
      gateway_(std::move(gateway)),
      hud_(std::move(hud)) {}

// A battle still standing when the program ends is torn down with the scene.
PlayScene::~PlayScene() {
    multitouchTimer_.cancel();
    teardown();
}

std::string PlayScene::screenPath(const plat::Json& stageRow, int stageID) {
    static const char* const kTypes[] = {"adventure", "weekly", "tutorial", "dungeon", "advent"};
    const plat::Json* type = plat::field(stageRow, "type");
    // Types count from 1: type 2 with stage 7 gives "playscene/weekly/7". A missing, unreadable or
    // out-of-range type is reported as "nil".
    const int index = type ? plat::readInt(*type).value_or(0) : 0;
    const std::string name = index >= 1 && index <= 5 ? kTypes[index - 1] : "nil";
    return "playscene/" + name + "/" + std::to_string(stageID);
}

void PlayScene::build(int stageID) {
    manager_ = std::make_shared<playsceneManager>(context_, *gateway_, hud_);
    manager_->initialize(stageID);
    view().insert(manager_->display_obj());
    frontMask_.initialize(context_);
    view().insert(frontMask_.display_obj());
}

// Can run twice, from destroy and again from the destructor, hence the null test on the manager.
void PlayScene::teardown() {
    frontMask_.removeAll();
    if (manager_) manager_->removeAll();
    manager_.reset();
}

void PlayScene::create(const plat::Json& params) { build(stageOf(params)); }

void PlayScene::show(plat::ScenePhase phase, const plat::Json& given) {
    if (phase != plat::ScenePhase::Did) return;
    // The record may belong to the loading scene, which goes with the hidden scenes below.
    const plat::Json params = given;
    // A battle left hidden (a give-up) and entered again is built afresh for its new stage.
    if (started_) {
        teardown();
        build(stageOf(params));
    }
    started_ = true;
    runtime_.scenes().removeHidden();
    // The village sounds make way for the battle's; hide swaps them back.
    context_.sfx().disposeAll();
    context_.sfx().initialize("battle");
    const plat::Json stages = gateway_->tableRows("json_stageinfo");
    const plat::Json* row = findTable(stages, "stageID", manager_->parts().stageID());
    context_.ga().enterScene(screenPath(row ? *row : plat::Json(), manager_->parts().stageID()));
    const plat::Json* script = plat::field(params, "stageInfo");
    // The items and the script have to be in place before run starts the battle.
    manager_->setInit(listOf(params, "items"), script ? *script : plat::Json());
    manager_->run();
    // Attack held with one finger, jump pressed with another.
    multitouchTimer_.cancel();
    multitouchTimer_ = runtime_.app().performWithDelay(
        alive_, 1, [this](const plat::TimerEvent&) { runtime_.input().setMultitouch(true); });
    // The handler holds the manager weakly, so a key handler left over from a replaced battle does
    // nothing and does not keep that battle alive.
    std::weak_ptr<playsceneManager> manager = manager_;
    backKey_ = context_.state().backKeys.push(BackHandler(
        [manager] {
            if (auto m = manager.lock()) m->onBackKey();
        },
        this));
}

void PlayScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    backKey_.reset();
    if (manager_) manager_->stop();
    // A timer still pending from show would turn multitouch on again after the line below has
    // turned it off.
    multitouchTimer_.cancel();
    runtime_.input().setMultitouch(false);
    context_.sfx().disposeAll();
    context_.sfx().initialize("village");
}

void PlayScene::destroy() { teardown(); }

}  // namespace ov
