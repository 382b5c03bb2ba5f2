#pragma once
// Who an asynchronous call works for. Every timer, tween, listener and reply
// is started for an Owner and does nothing once its owner is gone, so a
// callback cannot outlive its owner by being forgotten.
//
// An owner is a LifeToken (what was started for it is skipped once the token
// ends) or an OwnerScope: a token, the timers started for it (cancelled when
// the scope goes, or renews) and, for an object held by a shared_ptr, that
// object held weakly; it then stays alive while one of its callbacks runs.
// The owner is kept beside the callable, never inside it, so the callables
// keep the whole inline room.

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/app/life_token.h"

namespace plat {

class OwnerScope;
class TimerBag;
class TimerHandle;

class Owner {
public:
    Owner(const LifeToken& token) : watcher_(token.watch()) {}  // implicit: pass the owner as it is
    Owner(const OwnerScope& scope);
    // An object held by a shared_ptr as its own owner: alive while it is,
    // and held while one of its callbacks runs.
    explicit Owner(std::weak_ptr<const void> self) : self_(std::move(self)), holdsSelf_(true), tokenless_(true) {}

    bool alive() const { return (tokenless_ || watcher_.alive()) && (!holdsSelf_ || !self_.expired()); }

    // Runs fn while the owner lives, holding its object for the call;
    // returns whether it ran.
    template <typename Fn>
    bool run(Fn&& fn) const {
        if (!tokenless_ && !watcher_.alive()) return false;
        std::shared_ptr<const void> held;
        if (holdsSelf_ && !(held = self_.lock())) return false;
        fn();
        return true;
    }

    // fn, run only while the owner lives (an empty fn never runs); what fn
    // returns is dropped. For callbacks kept where the room is not counted
    // (replies, store reports).
    template <typename F>
    auto guard(F fn) const {
        Owner owner = *this;
        owner.timers_ = nullptr;  // kept after the scope may be gone
        return [owner, fn = std::move(fn)](auto&&... args) mutable {
            if constexpr (std::is_constructible_v<bool, const F&>) {
                if (!fn) return;
            }
            owner.run([&] { fn(std::forward<decltype(args)>(args)...); });
        };
    }

    // The scope's bag keeps the timer, so the scope's end cancels it.
    TimerHandle adopt(TimerHandle handle) const;

private:
    LifeToken::Watcher watcher_;
    std::weak_ptr<const void> self_;
    bool holdsSelf_ = false;
    bool tokenless_ = false;
    TimerBag* timers_ = nullptr;  // the scope's, used only while it lives
};

// A callable and the owner it runs for, as listener lists keep them.
template <typename Fn>
struct OwnedCallback {
    Owner owner;
    Fn fn;
};

}  // namespace plat
