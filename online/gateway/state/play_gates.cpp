/*
 * Tests a precondition against the state reached through network_, then runs the caller's
 * continuation or shows a popup. Refusals over stamina, week day, run limit or advent also cancel
 * the consecutive battle; those over cash, gold, gold purchases, brews and skill resets leave it
 * alone. checkCanPlay goes furthest, since its popup leads through checkCash to a backend reset.
 * Continuations may be empty, so the gates test them before calling.
 */
#include "online/gateway/state/play_gates.h"

#include "core/functions.h"
#include "online/gateway/gateway_messages.h"
#include "online/gateway/module_network.h"
#include "online/records/record_fields.h"

namespace ov {

using plat::Json;

void PlayGates::checkCash(double amount, Action onOk) {
    // A missing balance counts as 0. The comparison is strict, so a balance of exactly the amount
    // is enough.
    if (network_.getCash().value_or(0) < amount) return network_.ui().showLackPopup("dia");
    if (onOk) onOk();
}

void PlayGates::checkGold(double amount, Action onOk) {
    if (network_.getGold().value_or(0) < amount) return network_.ui().showLackPopup("gold");
    if (onOk) onOk();
}

void PlayGates::checkStamina(double amount, Action onOk, Action onFail) {
    if (network_.getStamina().value_or(0) < amount) {
        network_.ui().showLackPopup("stamina");
        network_.session().cancelConsecutiveBattle();
        // Called here because showLackPopup takes no callback; it does not wait for the player to
        // close the popup.
        if (onFail) onFail();
        return;
    }
    if (onOk) onOk();
}

void PlayGates::checkBuyGold(double count, Action onOk) {
    // The limit minus the purchases made is what is left; a count equal to it still passes.
    if (kGoldPurchasesPerPeriod - network_.player().getBuyGoldCount() < count)
        return network_.ui().showLackPopup("buyCount");
    if (onOk) onOk();
}

void PlayGates::checkWeekDay(const Json& day, Action onOk, Action onFail) {
    std::optional<double> wanted = plat::readNumber(day);
    // A wanted day that is unreadable, 0 or negative leaves the stage open on every day.
    if (wanted && *wanted > 0 && *wanted != network_.clock().getWeekDay()) {
        network_.session().cancelConsecutiveBattle();
        // onFail is given to the popup instead of being called here, unlike in checkStamina.
        return network_.ui().showPopup("", gatewayText(network_.getLanguage(), GatewayText::NotEntryTime),
                                       std::move(onFail));
    }
    if (onOk) onOk();
}

void PlayGates::checkCanPlay(const plat::Owner& owner, const Json& stageId, double runLimit, Action onOk,
                             Action onAfter) {
    const Json* record = findTable(network_.progress().getStageInfos(), "stageId", stageId);
    double runs = record ? numberIn(*record, "run_count") : 0;
    // kUnlimitedRuns is tested first, so the subtraction matters only for real limits: 3 allowed
    // and 3 run leaves 0 and falls through to the reset offer.
    if (runLimit == kUnlimitedRuns || runLimit - runs > 0) {
        if (onOk) onOk();
        return;
    }
    // No runs left: offer a paid reset. A stage without a record has had no
    // resets yet, so it is priced as the first.
    double resets = record ? numberIn(*record, "reset") : 0;
    double price = kLateResetPrice;
    if (resets < 6) {
        // The table is held in a local because row points into it; a temporary would be gone
        // before useDia is read.
        const Json prices = network_.tableRows("json_stageresetinfo");
        const Json* row = findTable(prices, "reset", resets);
        price = row ? numberIn(*row, "useDia") : 0;
    }
    network_.ui().showResetStagePopup(price,
                                      [this, owner, price, stageId, onAfter] {
                                          // checkCash runs on acceptance, so the reset request is
                                          // sent only if the balance covers the price at that
                                          // moment.
                                          checkCash(price, [this, owner, stageId, onAfter] {
                                              network_.cloud().resetStageRunCount(owner, stageId,
                                                                                  [onAfter](const Json&) {
                                                                                      if (onAfter) onAfter();
                                                                                  });
                                          });
                                      },
                                      {});
    // Runs whether or not the player accepts the reset, without the answer being known here.
    network_.session().cancelConsecutiveBattle();
    if (onAfter) onAfter();
}

void PlayGates::checkAdvent(const Json& stageId, Action onOk, Action onFail) {
    const Json stages = network_.tableRows("json_stageinfo");
    const Json* stage = findTable(stages, "stageID", stageId);
    const Json* advent = stage ? plat::field(*stage, "adventNo") : nullptr;
    // Null and "-" both stand for no advent number. Such stages, and stages missing from the
    // table, pass even while advent is closed.
    bool adventStage = advent && !advent->is_null() && !(advent->is_string() && advent->get<std::string>() == "-");
    // Only a present 0 closes the advent stages: a missing value is no number.
    const std::optional<double> openNo = plat::readNumber(network_.boxes().getAdventOpenNo());
    if (adventStage && openNo && *openNo == 0) {
        network_.ui().showPopup(gatewayText(network_.getLanguage(), GatewayText::AdventClosedTitle),
                                gatewayText(network_.getLanguage(), GatewayText::AdventClosedMessage), {});
        network_.session().cancelConsecutiveBattle();
        if (onFail) onFail();
        return;
    }
    if (onOk) onOk();
}

void PlayGates::checkBrew(Action onOk, Action onBuy) {
    // onOk is dropped on this path, so buying a brew does not by itself resume the rebirth.
    if (network_.player().getBrewNum() <= 0) {
        return network_.ui().showYesNoPopup("환생의 비약이 없습니다",
                                            "빠른 환생을 위해 환생의 비약을 구매하시겠습니까?", std::move(onBuy), {});
    }
    if (onOk) onOk();
}

void PlayGates::checkSkillReset(Action onOk) {
    const Json* skills = plat::field(network_.getChar(), "skills");
    double entries = 0;
    double levels = 0;
    if (skills && skills->is_object()) {
        for (const auto& [key, level] : skills->items()) {
            ++entries;
            levels += plat::numberOr(level, 0);
        }
    }
    // Each skill adds 1 to entries and its level to levels, so with no level below 1 the totals
    // match only when nothing was raised. Two skills at 1 and 4 give 2 and 5, and the reset goes
    // on. A missing or non-object skills record leaves both at 0 and shows the popup.
    if (entries == levels)
        return network_.ui().showPopup("", gatewayText(network_.getLanguage(), GatewayText::NoSkillToReset), {});
    if (onOk) onOk();
}

}  // namespace ov
