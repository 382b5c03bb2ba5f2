/*
 * Stages an automatic duel. create() wires two fighters, a strike for each, the combo counter and
 * the contact listener; from then on timers inside the strikes produce the contacts. Manager
 * passes the combo calls it receives to the counter. show() starts the listener, hide() stops it,
 * and destroy() drops it before the objects it works with.
 */
#include "actors/dev/devcombatscene.h"

#include "battle/contract/battle_ports.h"
#include "core/scenery/bgdata.h"
#include "core/globals.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// The sample skill with two kinds (weaken and slow), as the backend's table has it.
plat::Json devSkills() {
    return plat::Json::parse(R"([{"skillID": 1, "condition": "1:2", "conditionDuration": 3000, "target": "enemy"}])");
}

// One row for each of the two kinds in the sample skill's condition string, 1 and 2.
plat::Json devPlacements() {
    return plat::Json::parse(R"([
      {"conditionID": 1, "xScale": "1", "yScale": "1", "posX": 0, "posY": -0.5},
      {"conditionID": 2, "xScale": "*0.8", "yScale": "*0.8", "posX": 0, "posY": 0.3}
    ])");
}

// Each call makes a new row, so the fighters do not share one. Only the skill differs: 1 for the
// hero, which has a row in devSkills(), and 0 for the enemy, which has none.
actionRowRef devRow(int skillId) {
    auto row = std::make_shared<actionRow>();
    row->attackName = "atk";
    row->skillID = skillId;
    row->actionType = 1;
    row->hyperCharge = 1;
    row->stiff = 300;
    return row;
}

}  // namespace

// Only the combo calls matter here; the rest of the battle does not exist.
class DevCombatScene::Manager : public SilentBattleManager {
public:
    explicit Manager(comboCheck& combo) : combo_(combo) {}
    void setComboCheck(const comboCheckEntry& entry) override { combo_.setComboCheck(entry); }
    void addCombo() override { combo_.addCombo(); }
    void resetCombo() override { combo_.resetCombo(); }

private:
    // Borrowed from the scene, which declares combo_ before manager_ so that the counter is
    // destroyed after it.
    comboCheck& combo_;
};

DevCombatScene::DevCombatScene(GameContext& context)
    : context_(context),
      runtime_(context.runtime()),
      state_(context.state()),
      placements_(devPlacements()),
      skills_(devSkills()) {}

// Defined here because destroying the unique_ptr needs the complete Manager, which the header only
// declares.
DevCombatScene::~DevCombatScene() = default;

void DevCombatScene::create(const plat::Json&) {
    plat::Runtime& runtime = runtime_;
    // Entered directly, before any start-up has pointed it at the packs.
    if (state_.resourceDirectory.empty()) state_.resourceDirectory = runtime.device().documentsDirectory();
    layers_->initialize();
    view().insert(layers_->display_obj());
    background_ = std::make_shared<parallaxScroll>(context_);
    background_->initialize(layers_, loadBgData("graveyard"));

    services_ = std::make_unique<ActorServices>(
        ActorServices{context_, runtime.app(), runtime.random(), placements_, runtime.physics()});
    hero_ = std::make_shared<DevFighter>(*services_, "hero", collisiontype::PC);
    hero_->build(*layers_, kHeroX, kGroundY, "pc");
    enemy_ = std::make_shared<DevFighter>(*services_, "dev enemy", collisiontype::ENEMY);
    enemy_->build(*layers_, kEnemyX, kGroundY, "enemy_front");
    for (const auto& fighter : {hero_, enemy_}) {
        // Copied, changed and set back, so stats not named here keep their values.
        ActorStats stats = fighter->stats();
        stats.maxHp = 5000;
        stats.normalAttackMinDmg = 80;
        stats.normalAttackMaxDmg = 140;
        stats.physicalDefense = 300;
        stats.criticalRate = 25;
        stats.criticalDmg = 50;
        fighter->setStats(stats);
        fighter->setInit();
    }
    hero_->setAtkTable(devRow(1));
    enemy_->setAtkTable(devRow(0));
    enemy_->setSpeed(2);

    combo_ = std::make_unique<comboCheck>(context_);
    combo_->initialize(hero_.get());
    layers_->setObj(combo_->display_obj(), "ui_bottom");
    manager_ = std::make_unique<Manager>(*combo_);
    listener_ = std::make_unique<collisionlistener>(*runtime.physics(), *manager_, runtime.random(), skills_);

    // Strikes come last: build() starts their clocks at once and landing reads the target's image.
    // The hero lands at 30, 280, 530 ms and so on without end; after the enemy's 150 ms strike,
    // the seventh hero hit comes at 1780 ms.
    heroStrike_ = std::make_shared<DevStrike>(runtime.app(), *hero_, *enemy_, collisiontype::ATTACKEFFECT);
    heroStrike_->build(*layers_, kHeroFirstMs, kHeroBeatMs, 0);
    enemyStrike_ = std::make_shared<DevStrike>(runtime.app(), *enemy_, *hero_, collisiontype::ENEMYATTACK);
    // With one beat the strike returns before using the beat length, so that argument has no
    // effect here.
    enemyStrike_->build(*layers_, kEnemyStrikeMs, kHeroBeatMs, 1);
}

void DevCombatScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    // Cleared before the listener starts, so the first contact counts from a fresh combo.
    combo_->resetCombo();
    listener_->run();
}

void DevCombatScene::hide(plat::ScenePhase phase) {
    if (phase != plat::ScenePhase::Will) return;
    listener_->stop();
    combo_->stop();
}

void DevCombatScene::destroy() {
    listener_.reset();
    heroStrike_->removeAll();
    enemyStrike_->removeAll();
    combo_->removeAll();
    hero_->removeAll();
    enemy_->removeAll();
    background_->removeAll();
    layers_->removeAll();
}

}  // namespace ov
