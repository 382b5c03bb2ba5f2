#pragma once
// The back key's handlers, kept as a stack. An owner pushes a handler and
// holds the scope it gets back; the hardware key runs the top handler; the
// scope's end (or its reset) takes out exactly the handler it pushed, wherever
// it stands by then, so a window closing under another leaves the other on top.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ov {

// A handler: nothing, an action, or "exit" (ask whether to quit). The owner
// tag only names who pushed it.
class BackHandler {
public:
    BackHandler() = default;
    BackHandler(std::function<void()> action, const void* owner = nullptr)
        : action_(std::move(action)),
          owner_(owner) {}
    static BackHandler exitGame() {
        BackHandler h;
        h.exit_ = true;
        return h;
    }
    bool isSet() const { return exit_ || static_cast<bool>(action_); }
    bool isExit() const { return exit_; }
    const std::function<void()>& action() const { return action_; }
    const void* owner() const { return owner_; }

private:
    std::function<void()> action_;
    const void* owner_ = nullptr;
    bool exit_ = false;
};

class BackKeyScope;

class BackKeyStack {
public:
    BackKeyStack();
    BackKeyStack(BackKeyStack&&) noexcept = default;
    BackKeyStack& operator=(BackKeyStack&&) noexcept = default;
    BackKeyStack(const BackKeyStack&) = delete;
    BackKeyStack& operator=(const BackKeyStack&) = delete;

    // The handler the key runs: the top one, or an unset one.
    const BackHandler& top() const;
    // Puts the handler on top until the scope ends.
    [[nodiscard]] BackKeyScope push(BackHandler handler);
    std::size_t size() const { return state_->entries.size(); }

private:
    friend class BackKeyScope;
    struct Entry {
        std::uint64_t id;
        BackHandler handler;
    };
    struct State {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<State> state_;
};

// What a push returns. Moving it hands the handler on; a scope outliving its
// stack (a reset of the globals) does nothing.
class BackKeyScope {
public:
    BackKeyScope() = default;
    ~BackKeyScope() { reset(); }
    BackKeyScope(BackKeyScope&& other) noexcept;
    BackKeyScope& operator=(BackKeyScope&& other) noexcept;
    BackKeyScope(const BackKeyScope&) = delete;
    BackKeyScope& operator=(const BackKeyScope&) = delete;

    // Takes the pushed handler out; nothing when none is held.
    void reset();
    // Whether the pushed handler is in the stack, and whether the key runs it.
    bool active() const;
    bool isTop() const;

private:
    friend class BackKeyStack;
    BackKeyScope(std::weak_ptr<BackKeyStack::State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}

    std::weak_ptr<BackKeyStack::State> state_;
    std::uint64_t id_ = 0;
};

}  // namespace ov
