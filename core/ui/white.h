#pragma once
// The white flash of hit feedback: a brightness of 0.6 for 100 ms on the
// target (on each direct child of a group). A flash during another one
// starts the 100 ms again.

#include <memory>

#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/display/node.h"

namespace plat {
class App;
}

namespace ov {

class White {
public:
    static constexpr double kIntensity = 0.6;
    static constexpr double kMs = 100;

    // The app outlives the instance.
    explicit White(plat::App& app) : app_(app) {}

    void showWhite(const std::shared_ptr<plat::DisplayObject>& target);

private:
    plat::App& app_;
    plat::TimerHandle alphaTimer_;
    plat::OwnerScope scope_;
};

}  // namespace ov
