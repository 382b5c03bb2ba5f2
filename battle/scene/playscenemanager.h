#pragma once
// playsceneManager: one battle, as the scene, the HUD, the actors and the
// stage script see it. It hands each operation to the part that owns it:
// BattleAssembly builds, starts, stops and pauses the parts, BattleNotices
// shows messages and flashes, AutoAttack repeats the hero's attack,
// BattleFlow ends the battle (clear, defeat, the backend's reply) and
// BattleDirector runs the stage script's rows.

#include <optional>
#include <string>

#include "battle/contract/battle_ports.h"
#include "battle/scene/autoattack.h"
#include "battle/scene/battleassembly.h"
#include "battle/scene/battledirector.h"
#include "battle/scene/battleflow.h"
#include "battle/scene/battlenotices.h"
#include "core/scenery/playscenebase.h"
#include "core/game_context.h"

namespace ov {

class playsceneManager : public playscenebase, public BattleManagerPort, public Pausable {
public:
    static constexpr int kTutorialStage = BattleFlow::kTutorialStage;
    static constexpr const char* kResultScene = BattleFlow::kResultScene;
    static constexpr const char* kEventScene = BattleFlow::kEventScene;
    static constexpr const char* kTitleScene = BattleFlow::kTitleScene;

    // The tables come from the gateway's box when the manager is made.
    playsceneManager(GameContext& context, BattleGateway& gateway, BattleHudFactory hud = {});
    ~playsceneManager() override;

    // Assembly for one stage, in drawing order.
    void initialize(int stageID);
    void setInit(const plat::Json& items, const plat::Json& stageTable);
    void run();
    void stop() override;
    void removeAll() override;

    // Input and the HUD.
    void onAttack() { attack_.onAttack(); }
    void offAttack() { attack_.offAttack(); }
    void onJump() { parts_.pc()->jump(); }
    void onSkill(int n) { parts_.pc()->skill(n); }
    void onHyper() { parts_.pc()->hyper(); }
    void stageClear() { flow_.stageClear(); }
    // The back key: opens the pause overlay unless the pause object is hidden.
    void onBackKey();

    // BattleManagerPort.
    BattleState state() const override { return flow_.state(); }
    void systemMessage(const std::string& text) override { notices_.systemMessage(text); }
    void skillShoot(int skillNumber) override;
    void hidePauseButton() override;
    void showPauseButton() override;
    void onPause(bool pause) override;
    void increaseHit() override { parts_.inGameData().increaseHit(); }
    void fullHitEffect() override { notices_.fullHitEffect(); }
    void gameOver() override { flow_.gameOver(); }
    void refreshConditionUI() override;
    void showBerserkFullHit() override { notices_.showBerserkFullHit(); }
    void setComboCheck(const comboCheckEntry& entry) override { parts_.combo().setComboCheck(entry); }
    void setEnemySpeedMultiple(std::optional<double> multiple) override;
    void getExp(double exp) override { parts_.inGameData().increaseExp(exp); }
    void setIfKilledBoss() override { flow_.setIfKilledBoss(); }
    void clear() override { flow_.clear(); }
    void enemyMissed() override { parts_.inGameData().enemyMissed(); }
    void standMode() override { parts_.standMode(); }
    void addCombo() override { parts_.combo().addCombo(); }
    void resetCombo() override { parts_.combo().resetCombo(); }
    void showEnemyUi(const enemyInfo& info) override;
    void getGold(double amount) override;

    // Pausable: the manager's own named timers.
    void pause() override { playscenebase::pause(); }
    void resume() override { playscenebase::resume(); }

    // The parts, for the HUD and for tests.
    BattleAssembly& parts() { return parts_; }
    BattleNotices& notices() { return notices_; }
    const BattleFlow& flow() const { return flow_; }
    // `auto` of the button bar switches its auto attack on or off.
    AutoAttack& autoAttack() { return attack_; }

private:
    GameContext& context_;
    BattleDirector director_;
    BattleAssembly parts_;
    AutoAttack attack_;
    BattleNotices notices_;
    BattleFlow flow_;
};

}  // namespace ov
