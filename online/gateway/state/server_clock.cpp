/*
 * Derives the present time from the server time and timer reading that PlayerState stores on a
 * full load, and bases its other time answers on that.
 */
#include "online/gateway/state/server_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "online/gateway/state/player_state.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

double ServerClock::getCurrentTime() const {
    const Json* anchor = plat::field(state_.data(), "refreshedTimer");
    const Json* time = plat::field(state_.data(), "time");
    // Both halves of the pair are needed; a reply without a numeric time falls back to the device
    // clock as well.
    if (!anchor || !anchor->is_number() || !time || !time->is_number()) {
        return static_cast<double>(std::time(nullptr));
    }
    double elapsed = (runtime_.app().getTimer() - anchor->get<double>()) / 1000;
    // Timer milliseconds become whole seconds, rounded to the nearest: 1499 ms adds 1, 1500 ms
    // adds 2.
    return time->get<double>() + std::floor(elapsed + 0.5);
}

int ServerClock::getWeekDay() const {
    std::time_t now = static_cast<std::time_t>(getCurrentTime());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_wday + 1;
}

double ServerClock::getStaminaFullTimeLeft() const {
    double now = getCurrentTime();
    // Stamina above the maximum counts as none missing.
    double missing = std::max(0.0, state_.getMaxStamina() - state_.getStamina().value_or(0));
    double running = std::max(0.0, kChargeSeconds - (now - state_.getStaminaChargedAt()));
    return missing * kChargeSeconds + running;
}

double ServerClock::getLastSnTime() const {
    if (std::optional<double> last = state_.userNumber("last_sn_time")) return *last;
    return getCurrentTime() - 86400;
}

}  // namespace ov
