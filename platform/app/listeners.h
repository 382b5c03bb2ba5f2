#pragma once
// A listener list that stays safe while it is being dispatched: a removal
// takes effect at once (a removed listener is never called again), an
// addition takes effect from the next dispatch.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat {

using ListenerId = std::uint64_t;

template <typename Fn>
class ListenerList {
public:
    ListenerId add(Fn fn) {
        ListenerId id = ++lastId_;
        (dispatching_ ? pending_ : entries_).push_back({id, std::move(fn), true});
        return id;
    }

    bool remove(ListenerId id) {
        for (auto* list : {&entries_, &pending_}) {
            for (auto& e : *list) {
                if (e.id == id && e.alive) {
                    e.alive = false;
                    if (!dispatching_) compact();
                    return true;
                }
            }
        }
        return false;
    }

    // Removes every listener `pred` picks, as remove would.
    template <typename Pred>
    void removeIf(Pred pred) {
        bool removed = false;
        for (auto* list : {&entries_, &pending_}) {
            for (auto& e : *list) {
                if (e.alive && pred(std::as_const(e.fn))) {
                    e.alive = false;
                    removed = true;
                }
            }
        }
        if (removed && !dispatching_) compact();
    }

    void clear() {
        for (auto& e : entries_) e.alive = false;
        pending_.clear();
        if (!dispatching_) compact();
    }

    bool empty() const {
        for (auto& e : entries_)
            if (e.alive) return false;
        for (auto& e : pending_)
            if (e.alive) return false;
        return true;
    }

    // Calls each live listener with args; stops early when `stop` returns true
    // for a listener's result (used for consumable events). Returns whether
    // it stopped early.
    template <typename Stop, typename... Args>
    bool dispatchUntil(Stop stop, Args&&... args) {
        return dispatchWith([&](Fn& fn) {
            if constexpr (std::is_void_v<decltype(fn(args...))>) {
                fn(args...);
                return false;
            } else {
                return static_cast<bool>(stop(fn(args...)));
            }
        });
    }

    // Hands each live listener to `call`, which calls it as it needs to;
    // stops early when `call` returns true.
    template <typename Call>
    bool dispatchWith(Call call) {
        bool outer = !dispatching_;
        dispatching_ = true;
        bool stopped = false;
        // Index loop: entries_ does not grow while dispatching.
        for (std::size_t i = 0; i < entries_.size() && !stopped; ++i) {
            if (entries_[i].alive) stopped = call(entries_[i].fn);
        }
        if (outer) {
            dispatching_ = false;
            for (auto& e : pending_) entries_.push_back(std::move(e));
            pending_.clear();
            compact();
        }
        return stopped;
    }

    template <typename... Args>
    void dispatch(Args&&... args) {
        dispatchUntil([](auto&&) { return false; }, std::forward<Args>(args)...);
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
        bool alive;
    };

    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        std::erase_if(pending_, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    ListenerId lastId_ = 0;
    bool dispatching_ = false;
};

}  // namespace plat
