#pragma once
// Answers that stand-ins give a little later on the game thread, never from
// inside the call that asked: a timer owned by the stand-in, so nothing
// fires after the stand-in is gone.

#include <functional>

#include "platform/app/app.h"
#include "platform/app/owner_scope.h"

namespace plat {

class Later {
public:
    explicit Later(App& app) : app_(app) {}
    // 0 ms means the next frame.
    void run(double ms, std::function<void()> fn) {
        app_.performWithDelay(scope_, ms, [fn = std::move(fn)](const TimerEvent&) { fn(); });
    }

private:
    App& app_;
    OwnerScope scope_;
};

}  // namespace plat
