/*
 * Answers ad requests through delayed reports: "init" with a delay of 0, "closed" after delayMs_.
 * The listener is looked up when a report fires, not when it is scheduled.
 */
#include "platform/services/ads.h"

namespace plat {

void DesktopAds::report(double ms, std::string phase) {
    later_.run(ms, [this, phase = std::move(phase)] {
        if (listener_) listener_(phase);
    });
}

void DesktopAds::init(const std::string&, AdListener listener) {
    listener_ = std::move(listener);
    report(0, "init");
}

void DesktopAds::show(const std::string&) { report(delayMs_, "closed"); }

}  // namespace plat
