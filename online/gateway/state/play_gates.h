#pragma once
// The play gates: preconditions the client checks before it calls the backend.
// Each calls its continuation, or shows its popup and stops (most also end a
// running consecutive-battle series).

#include "online/gateway/gateway_ui.h"
#include "platform/app/owner.h"
#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

class PlayGates {
public:
    static constexpr double kGoldPurchasesPerPeriod = 200;
    static constexpr double kLateResetPrice = 1000;
    // A stage's run limit that never runs out.
    static constexpr double kUnlimitedRuns = -99;

    explicit PlayGates(ModuleNetwork& network) : network_(network) {}

    void checkCash(double amount, Action onOk);
    void checkGold(double amount, Action onOk);
    void checkStamina(double amount, Action onOk, Action onFail = {});
    void checkBuyGold(double count, Action onOk);
    void checkWeekDay(const plat::Json& day, Action onOk, Action onFail);
    // No runs left: offers the paid reset of the stage's runs; onAfter runs
    // again after the reset while its owner lives.
    void checkCanPlay(const plat::Owner& owner, const plat::Json& stageId, double runLimit, Action onOk,
                      Action onAfter);
    void checkAdvent(const plat::Json& stageId, Action onOk, Action onFail);
    void checkBrew(Action onOk, Action onBuy);
    void checkSkillReset(Action onOk);

private:
    ModuleNetwork& network_;
};

}  // namespace ov
