#pragma once
// BattleFlow: how a battle ends. A clear stops the field, shows the clear
// emblem, lets the hero run off and drops the curtain, then reports the tally
// to the backend (`endGame`) and goes on to the result screen, or first to
// the stage's cut-scene; the tutorial goes back to the title instead. A defeat
// stops the field and shows the defeat popup a little later.

#include <functional>
#include <memory>

#include "battle/contract/battle_ports.h"
#include "battle/scene/battlegateway.h"
#include "core/scenery/playscenebase.h"
#include "platform/app/life_token.h"
#include "platform/app/timer.h"
#include "platform/runtime/runtime.h"

namespace ov {

class AutoAttack;
class BattleAssembly;

class BattleFlow {
public:
    static constexpr int kTutorialStage = 70001;
    static constexpr double kDefeatPopupMs = 2000;
    static constexpr const char* kResultScene = "scene.resultscene.resultscene";
    static constexpr const char* kEventScene = "scene.eventscene";
    static constexpr const char* kTitleScene = "scene.titlescene.titlescene";

    // The emblem and the curtain live in the owner's group, the clear's named steps in its timers.
    BattleFlow(plat::Runtime& runtime, BattleGateway& gateway, playscenebase& owner, BattleAssembly& parts,
               AutoAttack& attack);
    ~BattleFlow();

    // The clear emblem and the curtain.
    void build();
    // A new battle: nothing ended yet, the defeat popup hidden, the tutorial's skip set.
    void setInit();
    // The steps of an ending battle go with it.
    void cancel();

    // Ends the battle once, unless it was lost.
    void clear();
    void stageClear();
    void gameOver();
    void setIfKilledBoss() { ifKilledBoss_ = true; }

    BattleState state() const { return state_; }
    bool ifKilledBoss() const { return ifKilledBoss_; }
    // The record a clear reports.
    plat::Json endGameRecord() const;
    const std::shared_ptr<plat::Sprite>& clearText() const { return clearText_; }
    const std::shared_ptr<plat::Sprite>& curtain() const { return curtain_; }

private:
    void report();
    void afterReply(const plat::Json& reply);
    void later(double ms, std::function<void()> fn);

    plat::Runtime& runtime_;
    BattleGateway& gateway_;
    playscenebase& owner_;
    BattleAssembly& parts_;
    AutoAttack& attack_;
    BattleState state_ = BattleState::init;
    bool ifKilledBoss_ = false;
    std::shared_ptr<plat::Sprite> clearText_, curtain_;
    plat::TimerBag sequence_;  // the clear and defeat steps: not paused, not named
    plat::LifeToken alive_;
};

}  // namespace ov
