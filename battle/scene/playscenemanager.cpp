/*
 * Passes the battle's calls on to its parts and fixes the order in which they are built, started
 * and stopped. The sequence is initialize, setInit, run, and at the end stop and removeAll. Calls
 * meant for a button bar, panel or pause object that is absent are skipped.
 */
#include "battle/scene/playscenemanager.h"

namespace ov {

// Parts take references to the ones listed before them, so the members' declaration order has to
// stay as it is. They also receive *this while the manager is still being constructed.
playsceneManager::playsceneManager(GameContext& context, BattleGateway& gateway, BattleHudFactory hud)
    : playscenebase(context),
      context_(context),
      director_(*this, context.soundtrack()),
      parts_(context, gateway, std::move(hud), *this, director_),
      attack_(context.app(), *this, parts_),
      notices_(context, *this),
      flow_(context.runtime(), gateway, *this, parts_, attack_) {}

playsceneManager::~playsceneManager() = default;

void playsceneManager::initialize(int stageID) {
    playscenebase::initialize();
    flow_.cancel();
    parts_.build(stageID);
    notices_.buildMessages();
    flow_.build();
    parts_.buildOverlays();
    notices_.buildFlashes(parts_.layers());
}

void playsceneManager::setInit(const plat::Json& items, const plat::Json& stageTable) {
    parts_.setInit(items, stageTable);
    attack_.setInit();
    flow_.setInit();
}

void playsceneManager::run() {
    parts_.listen();
    // The button bar switches auto attack on from autoCombat; without one the manager does.
    if (!parts_.buttons() && context_.state().autoCombat) attack_.setAuto(true);
    parts_.start();
}

void playsceneManager::stop() {
    notices_.stop();
    parts_.stop();
    attack_.stop();
}

void playsceneManager::removeAll() {
    flow_.cancel();
    playscenebase::removeAll();
    parts_.forgetPauseList();
}

void playsceneManager::onBackKey() {
    // While the pause object is hidden (a hyper, the clear) the overlay could
    // not be seen nor closed, so the key leaves the battle running.
    PauseControl* pause = parts_.pauseObject();
    if (pause && pause->isShown()) pause->onPauseButton(true);
}

void playsceneManager::skillShoot(int skillNumber) {
    if (BattleButtons* bar = parts_.buttons()) bar->skillShoot(skillNumber);
}

void playsceneManager::hidePauseButton() {
    if (PauseControl* pause = parts_.pauseObject()) pause->hide();
}

void playsceneManager::showPauseButton() {
    if (PauseControl* pause = parts_.pauseObject()) pause->show();
}

void playsceneManager::onPause(bool pause) {
    parts_.pauseParts(pause);
    if (pause) {
        // The named timers include those of the message line and the flashes; left running, they
        // would expire while the battle is paused.
        playscenebase::pause();
    } else {
        playscenebase::resume();
    }
}

void playsceneManager::refreshConditionUI() {
    if (StatusPanel* panel = parts_.statusPanel()) panel->refreshConditions();
}

void playsceneManager::setEnemySpeedMultiple(std::optional<double> multiple) {
    // No value means normal speed, a factor of 1.
    parts_.setSpeedMultiple(multiple.value_or(1));
}

void playsceneManager::showEnemyUi(const enemyInfo& info) {
    if (EnemyPanel* panel = parts_.enemyPanel()) panel->showInfo(info);
}

void playsceneManager::getGold(double amount) {
    // The tally rises before the refresh, or the gold shown would lag one gain behind.
    parts_.inGameData().increaseGold(amount);
    parts_.refreshGold();
}

}  // namespace ov
