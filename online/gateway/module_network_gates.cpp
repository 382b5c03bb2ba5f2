// The play gates: preconditions the client checks before it calls the backend.
// Each calls its continuation, or shows its popup and stops.

#include "online/gateway/gateway_messages.h"
#include "online/gateway/module_network.h"
#include "core/functions.h"
#include "online/records/record_fields.h"

namespace ov {

using plat::Json;

// An unknown balance counts as 0, so an amount of 0 still passes: 0 < 0 is false. A balance equal
// to the amount passes too.
void ModuleNetwork::checkCash(double amount, Action onOk) {
    if (getCash().value_or(0) < amount) return ui_.showLackPopup("dia");
    if (onOk) onOk();
}

void ModuleNetwork::checkGold(double amount, Action onOk) {
    if (getGold().value_or(0) < amount) return ui_.showLackPopup("gold");
    if (onOk) onOk();
}

// onFail runs as soon as showLackPopup returns, because the popup is not given the callback. The
// running consecutive battle is cancelled before onFail sees the state.
void ModuleNetwork::checkStamina(double amount, Action onOk, Action onFail) {
    if (getStamina().value_or(0) < amount) {
        ui_.showLackPopup("stamina");
        cancelConsecutiveBattle();
        if (onFail) onFail();
        return;
    }
    if (onOk) onOk();
}

void ModuleNetwork::checkBuyGold(double count, Action onOk) {
    // Compares what is left, not what was bought: with 2 purchases left, a count of 2 passes and 3
    // stops.
    if (kGoldPurchasesPerPeriod - getBuyGoldCount() < count) return ui_.showLackPopup("buyCount");
    if (onOk) onOk();
}

void ModuleNetwork::checkWeekDay(const Json& day, Action onOk, Action onFail) {
    std::optional<double> wanted = plat::readNumber(day);
    // Only a readable day above 0 that differs from today stops the player. A day that does not
    // read as a number, or one of 0 or less, means no restriction.
    if (wanted && *wanted > 0 && *wanted != getWeekDay()) {
        cancelConsecutiveBattle();
        return ui_.showPopup("", gatewayText(language_, GatewayText::NotEntryTime), std::move(onFail));
    }
    if (onOk) onOk();
}

// With a runLimit of 3, a run_count of 2 leaves 1 and onOk runs; a run_count of 3 leaves 0 and the
// reset is offered. On that path onAfter can run twice: once when the popup call returns and again
// after a completed reset, so it must bear repetition.
void ModuleNetwork::checkCanPlay(const Json& stageId, double runLimit, Action onOk, Action onAfter) {
    const Json* record = findTable(getStageInfos(), "stageId", stageId);
    double runs = record ? numberIn(*record, "run_count") : 0;
    if (runLimit == kUnlimitedRuns || runLimit - runs > 0) {
        if (onOk) onOk();
        return;
    }
    // No runs left: offer a paid reset. A stage without a record has had no
    // resets yet, so it is priced as the first.
    double resets = record ? numberIn(*record, "reset") : 0;
    double price = kLateResetPrice;
    // At 5 resets the row whose reset is 5 gives the price; from 6 on the lookup is skipped and
    // kLateResetPrice stays.
    if (resets < 6) {
        const Json prices = tableRows("json_stageresetinfo");
        const Json* row = findTable(prices, "reset", resets);
        price = row ? numberIn(*row, "useDia") : 0;
    }
    ui_.showResetStagePopup(price,
                            [this, price, stageId, onAfter] {
                                // The balance is checked when the player accepts, not when the
                                // popup opens, so cash spent in between counts.
                                checkCash(price, [this, stageId, onAfter] {
                                    resetStageRunCount(stageId, [onAfter](const Json&) {
                                        if (onAfter) onAfter();
                                    });
                                });
                            },
                            {});
    cancelConsecutiveBattle();
    if (onAfter) onAfter();
}

void ModuleNetwork::checkAdvent(const Json& stageId, Action onOk, Action onFail) {
    const Json stages = tableRows("json_stageinfo");
    const Json* stage = findTable(stages, "stageID", stageId);
    const Json* advent = stage ? plat::field(*stage, "adventNo") : nullptr;
    // An adventNo that is missing, null or "-" marks an ordinary stage, as does a stage the table
    // does not hold. The is_string test must come first, because get<std::string> throws on other
    // types.
    bool adventStage = advent && !advent->is_null() && !(advent->is_string() && advent->get<std::string>() == "-");
    // Only a present 0 closes the advent stages: a missing value is no number.
    const std::optional<double> openNo = plat::readNumber(getAdventOpenNo());
    if (adventStage && openNo && *openNo == 0) {
        ui_.showPopup(gatewayText(language_, GatewayText::AdventClosedTitle),
                      gatewayText(language_, GatewayText::AdventClosedMessage), {});
        cancelConsecutiveBattle();
        if (onFail) onFail();
        return;
    }
    if (onOk) onOk();
}

void ModuleNetwork::checkBrew(Action onOk, Action onBuy) {
    // Without a brew, onOk is not called, not even after a purchase; only onBuy goes to the popup.
    if (getBrewNum() <= 0) {
        return ui_.showYesNoPopup("환생의 비약이 없습니다", "빠른 환생을 위해 환생의 비약을 구매하시겠습니까?",
                                  std::move(onBuy), {});
    }
    if (onOk) onOk();
}

void ModuleNetwork::checkSkillReset(Action onOk) {
    const Json* skills = plat::field(getChar(), "skills");
    double entries = 0;
    double levels = 0;
    if (skills && skills->is_object()) {
        for (const auto& [key, level] : skills->items()) {
            ++entries;
            levels += plat::numberOr(level, 0);
        }
    }
    // Equal totals mean every skill is still at level 1, provided no level is lower: levels 1, 1,
    // 1 give 3 and 3 and stop, while 1, 2, 1 give 3 and 4 and go on. No skills at all give 0 and
    // 0, which also stops.
    if (entries == levels) return ui_.showPopup("", gatewayText(language_, GatewayText::NoSkillToReset), {});
    if (onOk) onOk();
}

}  // namespace ov
