/*
 * Signs in through the start-up loader and then goes straight into a battle chosen by settings.
 * The loader is prepared in create and run by show; its callback sets auto combat, switches the
 * hero if asked and opens the stage.
 */
#include "battle/dev/devbattlescene.h"

#include "battle/scene/gotoplayscene.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "platform/json/json_int.h"

namespace ov {

// An absent setting and one that does not read as an integer both give the default stage.
int DevBattleScene::stageFromSettings(const plat::Settings& settings) {
    const plat::Json* stage = settings.find("devBattle.stageID");
    return stage ? plat::readInt(*stage).value_or(kDefaultStage) : kDefaultStage;
}

void DevBattleScene::create(const plat::Json&) {
    loader_ = BeforeTitle::create(startup_);
    loader_->initialize();
    // Straight to the battle: a fresh player's opening would end at the title.
    loader_->skipOpening();
}

void DevBattleScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "dev.battle needs module_network");
    const int stage = stageFromSettings(runtime_.settings());
    const plat::Json* autoAttack = runtime_.settings().find("devBattle.autoAttack");
    // Only a literal false turns fighting off; a value of another type, such as 0, leaves it on.
    const bool fights = !autoAttack || !autoAttack->is_boolean() || autoAttack->get<bool>();
    // A hero of the player's to fight with (a ranged one reaches a boss that stays back).
    const plat::Json* heroSetting = runtime_.settings().find("devBattle.heroNo");
    const std::optional<double> hero = heroSetting ? plat::readNumber(*heroSetting) : std::nullopt;
    plat::Runtime* runtime = &runtime_;
    Globals* state = &context_.state();
    // Captures plain pointers and values instead of this, so the callback does not read the
    // scene's members.
    loader_->run([runtime, state, network, stage, fights, hero] {
        runtime->recorder().record("devbattle", "gold before " + plat::numberToText(network->getGold().value_or(0)));
        state->autoCombat = fights;
        // 0 stands for no choice and keeps the current hero.
        const int heroNo = hero ? static_cast<int>(*hero) : 0;
        if (heroNo == 0 || heroNo == network->getCurrentCharacter()) {
            gotoPlayScene(*runtime, *network, stage);
            return;
        }
        // The stage is opened from the reply, so the battle does not start before the hero change
        // is answered.
        network->cloud().setCurrentCharacter(
            runtime->app().lifetime(), heroNo,
            [runtime, network, stage](const plat::Json&) { gotoPlayScene(*runtime, *network, stage); });
    });
}

}  // namespace ov
