/*
 * Ties each handler to its scope by an id, not a position, so scopes may end in any order. Scopes
 * hold the stack's state weakly and can tell when it is gone. Ids start at 1, which leaves 0 to
 * mean that a scope holds nothing.
 */
#include "core/backkeys.h"

#include <algorithm>

namespace ov {

BackKeyStack::BackKeyStack() : state_(std::make_shared<State>()) {}

const BackHandler& BackKeyStack::top() const {
    // Static, so the returned reference stays valid when the stack is empty.
    static const BackHandler kNone;
    return state_->entries.empty() ? kNone : state_->entries.back().handler;
}

BackKeyScope BackKeyStack::push(BackHandler handler) {
    const std::uint64_t id = state_->nextId++;
    state_->entries.push_back({id, std::move(handler)});
    return BackKeyScope(state_, id);
}

BackKeyScope::BackKeyScope(BackKeyScope&& other) noexcept : state_(std::move(other.state_)), id_(other.id_) {
    other.id_ = 0;
}

BackKeyScope& BackKeyScope::operator=(BackKeyScope&& other) noexcept {
    if (this != &other) {
        // Takes out this scope's own handler before adopting the other's; otherwise it would stay
        // in the stack with no owner.
        reset();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void BackKeyScope::reset() {
    auto state = state_.lock();
    state_.reset();
    const std::uint64_t id = id_;
    // Cleared before the handler dies, so a nested reset from its captures returns at once.
    id_ = 0;
    if (!state || id == 0) return;
    auto& entries = state->entries;
    // The handler leaves the stack before it is destroyed: its captures may own this scope.
    auto it = std::find_if(entries.begin(), entries.end(), [id](const BackKeyStack::Entry& e) { return e.id == id; });
    if (it == entries.end()) return;
    BackHandler gone = std::move(it->handler);
    entries.erase(it);
}

bool BackKeyScope::active() const {
    auto state = state_.lock();
    if (!state || id_ == 0) return false;
    return std::any_of(state->entries.begin(), state->entries.end(),
                       [this](const BackKeyStack::Entry& e) { return e.id == id_; });
}

bool BackKeyScope::isTop() const {
    auto state = state_.lock();
    return state && id_ != 0 && !state->entries.empty() && state->entries.back().id == id_;
}

}  // namespace ov
