/*
 * Measures from the clock's construction on a monotonic source, so changing the system time does
 * not affect it.
 */
#include "platform/app/clock.h"

namespace plat {

double SteadyClock::nowMs() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

}  // namespace plat
