#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/app/inline_function.h"

namespace plat {
namespace {

// A capture whose copies are counted by the token's use count: every copy
// made is one more, every copy destroyed one less, a double destroy shows.
struct Captures {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    long copies() const { return token.use_count() - 1; }
};

TEST(InlineFunction, CapturesLiveExactlyAsLongAsTheCallback) {
    Captures probe;
    {
        InlineFunction<int()> fn = [token = probe.token] { return ++*token; };
        EXPECT_EQ(probe.copies(), 1);

        InlineFunction<int()> moved = std::move(fn);
        EXPECT_FALSE(fn);
        EXPECT_EQ(probe.copies(), 1);
        EXPECT_EQ(moved(), 1);

        InlineFunction<int()> copy = moved;
        EXPECT_EQ(probe.copies(), 2);
        EXPECT_EQ(copy(), 2);  // both call the same counter through their own capture

        copy = nullptr;
        EXPECT_EQ(probe.copies(), 1);

        moved = [] { return 0; };  // replacing the callable ends its captures
        EXPECT_EQ(probe.copies(), 0);

        moved = InlineFunction<int()>([token = probe.token] { return *token; });
        fn = std::move(moved);
        EXPECT_EQ(probe.copies(), 1);
        fn = std::move(fn);  // self-move keeps the callable
        EXPECT_EQ(fn(), 2);
    }
    EXPECT_EQ(probe.copies(), 0);
}

TEST(InlineFunction, EmptyCallbacksStayEmpty) {
    std::function<void()> none;
    void (*nullPointer)() = nullptr;
    InlineFunction<void()> fromFunction = none, fromPointer = nullPointer, fromNull = nullptr, byDefault;
    for (auto* fn : {&fromFunction, &fromPointer, &fromNull, &byDefault}) {
        EXPECT_FALSE(*fn);
        EXPECT_TRUE(*fn == nullptr);
        EXPECT_THROW((*fn)(), std::bad_function_call);
    }
    InlineFunction<void()> copied = fromFunction;
    EXPECT_FALSE(copied);
}

TEST(InlineFunction, CallsWhatItWasGiven) {
    int calls = 0;
    std::function<void(int)> wrapped = [&calls](int n) { calls += n; };
    InlineFunction<void(int)> fromFunction = wrapped;
    fromFunction(2);
    EXPECT_EQ(calls, 2);

    // A void callback takes a callable that returns something, and drops it.
    InlineFunction<void()> dropping = [&calls] { return ++calls; };
    dropping();
    EXPECT_EQ(calls, 3);

    // A mutable lambda keeps its own state from call to call, as in std::function.
    InlineFunction<int()> counter = [n = 0]() mutable { return ++n; };
    counter();
    EXPECT_EQ(counter(), 2);

    // Arguments that only move are passed along, not copied.
    InlineFunction<int(std::unique_ptr<int>)> take = [](std::unique_ptr<int> p) { return *p; };
    EXPECT_EQ(take(std::make_unique<int>(7)), 7);

    // The largest callback the game hands over fits.
    std::array<char, kInlineCallbackBytes> bytes{};
    bytes.back() = 'z';
    InlineFunction<char()> largest = [bytes] { return bytes.back(); };
    EXPECT_EQ(largest(), 'z');
}

TEST(InlineFunction, CapturesOfAOneShotTimerGoWhenItHasFired) {
    App app{std::make_unique<VirtualClock>()};
    Captures probe;
    app.performWithDelay(app.lifetime(), 1, [token = probe.token](const TimerEvent&) {});
    EXPECT_EQ(probe.copies(), 1);
    app.advanceFrames(2);
    EXPECT_EQ(probe.copies(), 0);
}

TEST(InlineFunction, ATimerThatCancelsItselfKeepsItsCapturesUntilItReturns) {
    App app{std::make_unique<VirtualClock>()};
    Captures probe;
    auto handle = std::make_shared<TimerHandle>();
    long copiesAfterCancel = -1;
    int fired = 0;
    *handle = app.performWithDelay(
        app.lifetime(), 10,
        [&, token = probe.token, handle](const TimerEvent&) {
            ++fired;
            handle->cancel();
            copiesAfterCancel = probe.copies();
            ++*token;  // still ours to use
        },
        0);
    handle.reset();
    app.advanceFrames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(copiesAfterCancel, 1);
    EXPECT_EQ(*probe.token, 1);
    EXPECT_EQ(probe.copies(), 0);
}

TEST(InlineFunction, TweenCallbacksRunAndGoWithTheTween) {
    struct Target : Tweenable {
        double x = 0;
        double tweenGet(TweenProperty) const override { return x; }
        void tweenSet(TweenProperty, double value) override { x = value; }
    };
    App app{std::make_unique<VirtualClock>()};
    auto target = std::make_shared<Target>();
    Captures probe;
    int repeats = 0, completions = 0;
    TweenParams params;
    params.values = {{TweenProperty::X, 10}};
    params.time = 50;
    params.iterations = 3;
    params.onRepeat = [&repeats, token = probe.token] { ++repeats; };
    params.onComplete = [&completions, token = probe.token] { ++completions; };
    TweenParams kept = params;  // copyable, as when one set of params starts several tweens
    EXPECT_EQ(probe.copies(), 4);
    app.tweens().to(app.lifetime(), target, std::move(params));
    app.advanceMs(400);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(probe.copies(), 2);  // only `kept` holds any now
}

}  // namespace
}  // namespace plat
