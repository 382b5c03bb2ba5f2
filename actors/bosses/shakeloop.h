#pragma once
// ShakeLoop: the endless three-step jiggle of a summoning boss: every 25 ms
// its image jumps to the next of three offsets from where the shake began.
// One repeating timer of its own drives it (nothing is made per step, and the
// battle pause leaves it running, as the boss's pause leaves its shake);
// stop ends it where it stands.

#include <array>
#include <memory>

#include "core/scenery/spineloader.h"
#include "platform/app/app.h"
#include "platform/app/owner_scope.h"

namespace ov {

class ShakeLoop {
public:
    static constexpr double kStepMs = 25;

    ShakeLoop(plat::App& app, std::array<plat::Point, 3> offsets) : app_(app), offsets_(offsets) {}
    ~ShakeLoop() { stop(); }
    ShakeLoop(const ShakeLoop&) = delete;
    ShakeLoop& operator=(const ShakeLoop&) = delete;

    // Shakes `image` around `origin` until stop.
    void start(const std::shared_ptr<SpineLoader>& image, plat::Point origin);
    void stop();
    bool running() const { return timer_.isActive(); }

private:
    plat::App& app_;
    std::array<plat::Point, 3> offsets_;
    std::weak_ptr<SpineLoader> image_;
    plat::Point origin_{0, 0};
    std::size_t step_ = 0;
    plat::TimerHandle timer_;
    plat::OwnerScope scope_;
};

}  // namespace ov
