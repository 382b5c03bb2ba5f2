/*
 * Carries the rewarded-ad cool-down over a restart: the milliseconds left are saved on exit or
 * suspend, and initialize turns them back into a reading of the new run's timer.
 */
#include "online/gateway/state/play_session.h"

#include <algorithm>

#include "online/gateway/state/game_boxes.h"
#include "online/gateway/gateway_ui.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

PlaySession::~PlaySession() {
    if (systemListener_) runtime_.app().removeSystemListener(systemListener_);
}

void PlaySession::setConsecutiveBattle() {
    consecutiveBattleCount_ = kConsecutiveRun;
    ui_.setAutoCombat(true);
}

void PlaySession::initialize() {
    consecutiveBattleCount_ = 0;
    plat::App& app = runtime_.app();
    std::optional<Json> left = boxes_.getBox().get("adTimerLeft");
    if (left && left->is_number()) {
        // Places the last ad on this run's timer, possibly below zero: with 200000 ms left and the
        // timer at 5000, it becomes 5000 - 400000 = -395000.
        lastAdWatchTime_ = app.getTimer() - (kAdCoolDownMs - left->get<double>());
    } else {
        lastAdWatchTime_ = -kAdCoolDownMs;
    }
    // A repeated initialize swaps the listener, so one event is not saved twice.
    if (systemListener_) app.removeSystemListener(systemListener_);
    systemListener_ = app.addSystemListener([this](const plat::SystemEvent& event) {
        if (event.type != plat::SystemEventType::ApplicationExit &&
            event.type != plat::SystemEventType::ApplicationSuspend) {
            return;
        }
        double elapsed = runtime_.app().getTimer() - lastAdWatchTime_;
        boxes_.setBox("adTimerLeft", std::max(0.0, kAdCoolDownMs - elapsed));
        boxes_.saveBox();
    });
}

void PlaySession::setLastAdWatchTime() { lastAdWatchTime_ = runtime_.app().getTimer(); }

}  // namespace ov
