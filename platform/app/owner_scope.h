#pragma once
// OwnerScope: the owner an object keeps for everything it starts: a token,
// the timers started for it (cancelled when the scope goes or renews) and,
// for an object held by a shared_ptr, that object held weakly, so it stays
// alive while one of its callbacks runs.

#include <memory>
#include <utility>

#include "platform/app/life_token.h"
#include "platform/app/owner.h"
#include "platform/app/timer.h"

namespace plat {

class OwnerScope {
public:
    OwnerScope() = default;
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;
    ~OwnerScope() { timers_.cancelAll(); }

    // The object the scope's callbacks keep alive while they run; an empty
    // pointer (an object not yet held by a shared_ptr) changes nothing.
    void holdSelf(std::weak_ptr<const void> self) {
        if (!self.expired()) self_ = std::move(self);
    }
    bool holdsSelf() const { return !self_.expired(); }

    LifeToken::Watcher watch() const { return token_.watch(); }
    template <typename F>
    auto guard(F fn) const {
        return Owner(*this).guard(std::move(fn));
    }

    // Cancels the scope's timers and ends everything else started for it so
    // far, as when the owner is reset for reuse; what starts afterwards
    // follows the owner again.
    void renew() {
        timers_.cancelAll();
        token_.renew();
    }
    void pauseTimers() { timers_.pauseAll(); }
    void resumeTimers() { timers_.resumeAll(); }

private:
    friend class Owner;
    LifeToken token_;
    mutable TimerBag timers_;  // filling it is bookkeeping, not a change of the owner
    std::weak_ptr<const void> self_;
};

}  // namespace plat
