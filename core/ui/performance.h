#pragma once
// The on-screen performance meter: a bar at the top centre showing frames
// per refresh, texture memory in megabytes and heap memory in kilobytes,
// refreshed every second. A tap on it dims it or adds a refresh every frame.

#include <functional>
#include <memory>
#include <string>

#include "platform/app/listeners.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"

namespace plat {
class Runtime;
}

namespace ov {

class performance {
public:
    // What the meter reads; tests put in fixed figures.
    struct Readings {
        std::function<std::size_t()> textureBytes;
        std::function<std::size_t()> heapBytes;
    };
    static Readings platformReadings();

    // The runtime outlives the meter.
    explicit performance(plat::Runtime& runtime, Readings readings = platformReadings());
    ~performance();
    performance(const performance&) = delete;
    performance& operator=(const performance&) = delete;

    // Builds the bar and the text above everything and starts the refreshes.
    void newPerformanceMeter();
    // One refresh (`labelUpdater`).
    void labelUpdater();

    const std::shared_ptr<plat::Rect>& bg() const { return bg_; }
    const std::shared_ptr<plat::Text>& text() const { return text_; }

private:
    void onTap();

    plat::Runtime& runtime_;
    Readings readings_;
    std::shared_ptr<plat::Rect> bg_;
    std::shared_ptr<plat::Text> text_;
    bool added_ = true;  // on, but without the per-frame refresh at first
    plat::ListenerId everyFrame_ = 0;
    plat::OwnerScope scope_;
    double previous_ = 0;
};

}  // namespace ov
