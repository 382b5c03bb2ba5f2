// Owners of asynchronous work: what was started for an owner that is gone
// never runs, and a scope's end cancels what it started.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/owner_scope.h"
#include "platform/display/node.h"

namespace plat {
namespace {

struct OwnerFixture : ::testing::Test {
    App app{std::make_unique<VirtualClock>()};
    std::shared_ptr<Group> node = std::make_shared<Group>();
    int runs = 0;

    // Moves the node to x = 100 over the given milliseconds and counts one run on completion, so a
    // tween can be checked by its effect on the node as well as by the counter.
    TweenParams slide(double time) {
        TweenParams p;
        p.time = time;
        p.values = {{TweenProperty::X, 100}};
        p.onComplete = [this] { ++runs; };
        return p;
    }
};

// One kind of asynchronous work, started for an owner; each counts its runs.
struct StartCase {
    const char* name;
    std::function<void(OwnerFixture&, const Owner&)> start;
};

const StartCase kStarts[] = {
    {"timer",
     [](OwnerFixture& f, const Owner& o) { f.app.performWithDelay(o, 100, [&f](const TimerEvent&) { ++f.runs; }); }},
    {"repeating timer",
     [](OwnerFixture& f, const Owner& o) {
         // The final 0 makes the timer repeat with no set count, so it is still pending when its
         // owner goes.
         f.app.performWithDelay(
             o, 20, [&f](const TimerEvent&) { ++f.runs; }, 0);
     }},
    {"tween", [](OwnerFixture& f, const Owner& o) { f.app.tweens().to(o, f.node, f.slide(100)); }},
    {"tween from", [](OwnerFixture& f, const Owner& o) { f.app.tweens().from(o, f.node, f.slide(100)); }},
    {"enterFrame listener",
     [](OwnerFixture& f, const Owner& o) { f.app.addEnterFrame(o, [&f](const FrameEvent&) { ++f.runs; }); }},
};

// Which kind of owner the work is started for; `end` makes it go.
struct OwnerCase {
    const char* name;
    // May be called repeatedly while the owner lives, but not after `end`: for the token and the
    // scope it would then dereference an empty optional.
    std::function<Owner()> make;
    std::function<void()> end;
};

class OwnedWork : public OwnerFixture, public ::testing::WithParamInterface<StartCase> {
protected:
    // Each `end` drops the only thing keeping that owner alive. The shared object is handed over
    // as a weak_ptr, so the Owner made from it does not prolong its life.
    std::vector<OwnerCase> owners() {
        return {
            {"token", [this] { return Owner(*token); }, [this] { token.reset(); }},
            {"scope", [this] { return Owner(*scope); }, [this] { scope.reset(); }},
            {"object held by a shared_ptr", [this] { return Owner(std::weak_ptr<const void>(object)); },
             [this] { object.reset(); }},
        };
    }
    std::optional<LifeToken> token{std::in_place};
    std::optional<OwnerScope> scope{std::in_place};
    std::shared_ptr<int> object = std::make_shared<int>(0);
};

TEST_P(OwnedWork, RunsWhileItsOwnerLivesAndNeverAfter) {
    for (const OwnerCase& owner : owners()) {
        SCOPED_TRACE(owner.name);
        // The app, node and counter are shared by all three rounds, so they start afresh here; a
        // repeating timer or listener left over from an earlier round would spoil the next count.
        runs = 0;
        node->setX(0);
        GetParam().start(*this, owner.make());
        app.advanceFrames(10);  // 167 ms: a single timer and each tween are done
        const int whileAlive = runs;
        EXPECT_GT(whileAlive, 0);

        // Started again, but the owner goes before any frame runs, so this second batch must add
        // nothing. Repeating work from the first batch has to stop as well.
        GetParam().start(*this, owner.make());
        node->setX(0);
        owner.end();
        app.advanceFrames(10);
        EXPECT_EQ(runs, whileAlive) << "ran for a gone owner";
        EXPECT_EQ(app.timers().activeCount(), 0u);
        EXPECT_EQ(app.tweens().activeCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnedWork, ::testing::ValuesIn(kStarts), [](const auto& param) {
    std::string name = param.param.name;
    // GoogleTest rejects blanks in parameter names, so "tween from" becomes "tweenfrom"; names
    // must stay distinct once the blanks are gone.
    std::erase(name, ' ');
    return name;
});

TEST_F(OwnerFixture, AScopesEndCancelsItsTimersAndStopsItsTweensAtOnce) {
    auto scope = std::make_unique<OwnerScope>();
    TimerHandle once = app.performWithDelay(*scope, 100, [this](const TimerEvent&) { ++runs; });
    TimerHandle paused = app.performWithDelay(*scope, 100, [this](const TimerEvent&) { ++runs; });
    paused.pause();
    TweenHandle tween = app.tweens().to(*scope, node, slide(1000));
    // Three frames are 50 ms: the tween is partly done and neither 100 ms timer is due yet.
    app.advanceFrames(3);
    const double reached = node->x();
    EXPECT_GT(reached, 0);

    scope.reset();
    EXPECT_FALSE(once.isActive());
    EXPECT_FALSE(paused.isActive());
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(app.timers().activeCount(), 0u);
    EXPECT_EQ(app.tweens().activeCount(), 0u);
    // Resuming through an old handle must not bring a cancelled timer back.
    paused.resume();
    // 70 frames are about 1167 ms, past both the timers' delay and the tween's full second, so
    // anything still alive would show.
    app.advanceFrames(70);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(node->x(), reached);  // the target lives on, untouched
}

TEST_F(OwnerFixture, AScopeEndedByItsOwnCallbackStopsOnlyItsOwnTimersOfTheFrame) {
    auto scope = std::make_unique<OwnerScope>();
    std::vector<std::string> order;
    // All three timers are due in the same first frame. Ending the scope in the first callback
    // must therefore skip one that is already due, without cutting short the rest of the frame's
    // timers.
    app.performWithDelay(*scope, 10, [&](const TimerEvent&) {
        order.push_back("first");
        scope.reset();  // its own callback ends the scope
    });
    app.performWithDelay(*scope, 10, [&](const TimerEvent&) { order.push_back("second of the scope"); });
    LifeToken other;
    app.performWithDelay(other, 10, [&](const TimerEvent&) { order.push_back("another owner's"); });
    app.advanceFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "another owner's"}));
}

TEST_F(OwnerFixture, RenewEndsWhatWasStartedAndLaterWorkFollowsTheOwnerAgain) {
    OwnerScope scope;
    app.performWithDelay(scope, 10, [this](const TimerEvent&) { runs += 1; });
    app.tweens().to(scope, node, slide(10));
    // Adds 100 where the timer adds 1, so a wrong total tells which kind of work survived the
    // renewal.
    app.addEnterFrame(scope, [this](const FrameEvent&) { runs += 100; });
    scope.renew();
    app.advanceFrames(5);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(node->x(), 0);

    app.performWithDelay(scope, 10, [this](const TimerEvent&) { runs += 1; });
    // One frame passes the 10 ms delay. A total of exactly 1 shows that the new timer ran and that
    // the old listener did not come back with it.
    app.advanceFrames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(OwnerFixture, ScopeTimersPauseAndResumeTogether) {
    OwnerScope scope;
    app.performWithDelay(scope, 50, [this](const TimerEvent&) { ++runs; });
    app.performWithDelay(scope, 100, [this](const TimerEvent&) { ++runs; });
    scope.pauseTimers();
    // About 333 ms, well past both delays, so only the pause can be holding the timers back.
    app.advanceFrames(20);
    EXPECT_EQ(runs, 0);
    scope.resumeTimers();
    // Seven frames are about 117 ms, enough for the longer delay of 100 ms even if it has to run
    // in full.
    app.advanceFrames(7);
    EXPECT_EQ(runs, 2);
}

// An object that holds its own scope, held by a shared_ptr, as actors are.
struct Actor : std::enable_shared_from_this<Actor> {
    OwnerScope scope;
    bool* destroyed = nullptr;
    // Writes through the pointer unchecked, so `destroyed` has to be set before an Actor is let
    // go.
    ~Actor() { *destroyed = true; }
};

TEST_F(OwnerFixture, AScopeHoldingItsObjectKeepsItAliveThroughACallbackThatDropsIt) {
    bool destroyed = false;
    auto actor = std::make_shared<Actor>();
    actor->destroyed = &destroyed;
    // Passed as a weak_ptr, so the actor does not own itself for good; the scope keeps it alive
    // only while a callback runs.
    actor->scope.holdSelf(actor->weak_from_this());
    bool aliveAtTheEnd = false;
    app.performWithDelay(actor->scope, 10, [&](const TimerEvent&) {
        // Without the hold, this would destroy the actor, and the scope inside it, while that
        // scope's own timer callback is still running. With it, destruction waits until the
        // callback has returned.
        actor.reset();  // the last owner lets go mid-callback
        aliveAtTheEnd = !destroyed;
    });
    app.advanceFrames(2);
    EXPECT_TRUE(aliveAtTheEnd);
    EXPECT_TRUE(destroyed);
}

TEST_F(OwnerFixture, AScopeNotYetHeldBySharedPtrHoldsNothingAndStillGuards) {
    OwnerScope scope;
    // An empty weak_ptr is also what weak_from_this() gives for an object no shared_ptr holds yet.
    // The scope accepts it and its timers work as usual.
    scope.holdSelf({});
    EXPECT_FALSE(scope.holdsSelf());
    app.performWithDelay(scope, 10, [this](const TimerEvent&) { ++runs; });
    app.advanceFrames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(OwnerFixture, AGuardedCallbackRunsWithItsArgumentsOnlyWhileTheOwnerLives) {
    std::vector<std::string> calls;
    std::function<void(const std::string&, int)> reply;
    {
        OwnerScope scope;
        reply = scope.guard([&](const std::string& text, int n) { calls.push_back(text + std::to_string(n)); });
        reply("reply", 1);
    }
    // The scope died with the block above while `reply` lives on, so this call must be dropped
    // silently.
    reply("late", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"reply1"}));
}

TEST_F(OwnerFixture, ListenersOfGoneOwnersLeaveTheFrameList) {
    std::weak_ptr<int> capture;
    {
        OwnerScope scope;
        auto held = std::make_shared<int>(0);
        // Once the block ends, the listener's captured copy is the only strong reference left, so
        // this pointer expires only if the list really destroys the listener.
        capture = held;
        app.addEnterFrame(scope, [held](const FrameEvent&) { ++*held; });
        app.advanceFrames(1);
        EXPECT_EQ(*held, 1);
    }
    // Gives the list one more frame in which to drop the dead listener.
    app.advanceFrames(1);
    EXPECT_TRUE(capture.expired()) << "the listener of a gone owner was kept";
}

}  // namespace
}  // namespace plat
