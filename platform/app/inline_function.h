#pragma once
// A callback that keeps its callable inside itself. Timers, tweens and frame
// listeners are started all through a battle; std::function puts any
// callable over 16 bytes on the heap, this one never does. A callable that
// does not fit is a compile error, not a quiet heap block: capture less (a
// pointer, a LifeToken watcher, an index) or keep the state in the owner.
//
// Otherwise it stands in for std::function: built from a lambda, a function
// pointer or a std::function (an empty one stays empty), copied (the
// callable must be copyable, as there), tested with `if (fn)`, called as
// fn(args...); calling an empty one throws std::bad_function_call. Moves
// never throw: a capture that can only be copied (a `const` one) and runs
// out of memory doing it ends the program.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace plat {

// Room for the largest callback the game hands to its timers, tweens and
// frame listeners (88 bytes: a std::function and seven words of state).
inline constexpr std::size_t kInlineCallbackBytes = 96;

template <typename Signature, std::size_t Capacity = kInlineCallbackBytes>
class InlineFunction;

namespace detail {
template <typename T>
struct IsInlineFunction : std::false_type {};
template <typename S, std::size_t C>
struct IsInlineFunction<InlineFunction<S, C>> : std::true_type {};

// Named so the compiler's message shows both sizes when a callable is too big.
template <std::size_t CallableBytes, std::size_t CapacityBytes>
inline constexpr bool kCallableFitsInline = CallableBytes <= CapacityBytes;
}  // namespace detail

template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <typename F, typename D = std::decay_t<F>>
    requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>)
        InlineFunction(F&& fn) {  // implicit: lambdas pass as they did to std::function
        static_assert(detail::kCallableFitsInline<sizeof(D), Capacity>,
                      "callback too large for its inline buffer: capture less");
        static_assert(alignof(D) <= alignof(void*), "callback captures an over-aligned value");
        static_assert(std::is_copy_constructible_v<D>, "callback must be copyable");
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || detail::IsInlineFunction<D>::value ||
                      std::is_same_v<D, std::function<R(Args...)>>) {
            if (!fn) return;
        }
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(fn));
        ops_ = &kOps<D>;
    }

    InlineFunction(const InlineFunction& other) {
        if (other.ops_) {
            other.ops_->copyTo(other.storage_, storage_);
            ops_ = other.ops_;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { takeFrom(other); }

    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) *this = InlineFunction(other);
        return *this;
    }

    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }

    InlineFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    template <typename F, typename D = std::decay_t<F>>
    requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>) InlineFunction& operator=(
        F&& fn) {
        return *this = InlineFunction(std::forward<F>(fn));
    }

    ~InlineFunction() { reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const InlineFunction& fn, std::nullptr_t) noexcept { return !fn; }

    // Const like std::function's: the callable itself may change its captures.
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->invoke(storage_, std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void* callable, Args&&... args);
        void (*copyTo)(const void* from, void* to);
        void (*moveTo)(void* from, void* to) noexcept;
        void (*destroy)(void* callable) noexcept;
    };

    template <typename D>
    static constexpr Ops kOps{
        [](void* callable, Args&&... args) -> R {
            // As std::function<void(...)> does, a void callback drops what the callable returns.
            if constexpr (std::is_void_v<R>) {
                std::invoke(*static_cast<D*>(callable), std::forward<Args>(args)...);
            } else {
                return std::invoke(*static_cast<D*>(callable), std::forward<Args>(args)...);
            }
        },
        [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* callable) noexcept { static_cast<D*>(callable)->~D(); },
    };

    void takeFrom(InlineFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->moveTo(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }

    void reset() noexcept {
        // Cleared before the callable goes, so a capture's destructor that
        // reaches back here finds an empty callback.
        if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(storage_);
    }

    alignas(void*) mutable std::byte storage_[Capacity];
    const Ops* ops_ = nullptr;
};

// For an owner that wraps the callbacks it is handed in one of its own (a
// liveness check, a timer's name) before it starts a timer or a tween:
// wrapped with up to three words more, it still fits the services' room.
using Callback = InlineFunction<void(), kInlineCallbackBytes - 32>;

}  // namespace plat
