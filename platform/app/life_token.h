#pragma once
// LifeToken: the one way to ask "is my owner still alive" from a callback
// that may arrive after the owner is gone (a reply, a sprite event, a texture
// released after its renderer). The owner holds the token; callbacks hold a
// Watcher, which only tells whether the token still exists.
//
// A copied or moved-to owner is another object: it gets a token of its own,
// and the watchers of the original keep following the original.

#include <memory>
#include <utility>

namespace plat {

class LifeToken {
public:
    class Watcher {
    public:
        Watcher() = default;  // watches nothing: never alive
        bool alive() const { return !flag_.expired(); }
        explicit operator bool() const { return alive(); }

    private:
        friend class LifeToken;
        explicit Watcher(std::weak_ptr<const char> flag) : flag_(std::move(flag)) {}
        std::weak_ptr<const char> flag_;
    };

    LifeToken() = default;
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    ~LifeToken() = default;

    Watcher watch() const { return Watcher(flag_); }

    // fn, run only while the owner lives; what fn returns is dropped.
    template <typename F>
    auto guard(F fn) const {
        return [watcher = watch(), fn = std::move(fn)](auto&&... args) mutable {
            if (watcher.alive()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Ends every watcher handed out so far, as when the owner is reset for
    // reuse; watchers taken afterwards follow the owner again.
    void renew() { flag_ = std::make_shared<const char>(); }

private:
    std::shared_ptr<const char> flag_ = std::make_shared<const char>();
};

}  // namespace plat
