/*
 * Drives an App on a VirtualClock through frames and milliseconds and checks on which frame each
 * timer callback runs. The fixture's start makes a timer whose callback appends the current frame
 * number to a shared list, so most tests compare that list with the frames worked out by hand.
 * Frames are a sixtieth of a second, so 50 ms is three of them. Beyond the delay table, the tests
 * cover pausing, cancelling from inside callbacks, firing order, errors thrown by a callback and
 * timers owned by a bag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/app.h"

namespace plat {
namespace {

struct TimerFixture : ::testing::Test {
    App app{std::make_unique<VirtualClock>()};
    std::vector<std::int64_t> fires;  // frame numbers
    // The callback reads the frame number when it fires, not when the timer is made, so fires
    // holds one entry for each firing.
    TimerHandle start(double delay, int iterations) {
        return app.performWithDelay(
            app.lifetime(), delay, [this](const TimerEvent&) { fires.push_back(app.frameNumber()); }, iterations);
    }
};

struct DelayCase {
    double delay;
    int iterations;
    int frames;
    std::vector<std::int64_t> expected;
};

class TimerDelays : public TimerFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(TimerDelays, FireOnTheExpectedFrames) {
    const auto& c = GetParam();
    start(c.delay, c.iterations);
    app.advanceFrames(c.frames);
    EXPECT_EQ(fires, c.expected);
}

// Each row runs more frames than the last expected firing, or repeats forever, so extra firings
// would show. For 100 ms and three iterations the frames are 6, 12 and 18, and frames 24 and 30
// must stay silent.
INSTANTIATE_TEST_SUITE_P(Table, TimerDelays,
                         ::testing::Values(
                             // "1 ms later" means the next frame.
                             DelayCase{1, 1, 5, {1}}, DelayCase{0, 1, 5, {1}},
                             // 1000 ms at 60 fps is exactly frame 60.
                             DelayCase{1000, 1, 70, {60}}, DelayCase{100, 3, 30, {6, 12, 18}},
                             // A delay shorter than a frame fires at most once per frame, never catching up.
                             DelayCase{1, 4, 10, {1, 2, 3, 4}},
                             // 0 and -1 repeat forever.
                             DelayCase{50, 0, 12, {3, 6, 9, 12}}, DelayCase{50, -1, 12, {3, 6, 9, 12}}));

TEST_F(TimerFixture, EventCarriesTimeAndCount) {
    std::vector<TimerEvent> events;
    app.performWithDelay(
        app.lifetime(), 500, [&](const TimerEvent& e) { events.push_back(e); }, 2);
    app.advanceFrames(60);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].count, 1);
    EXPECT_EQ(events[1].count, 2);
    EXPECT_NEAR(events[0].time, 500, 1e-6);
    // Time counts from the timer's creation, not from the previous firing, so the second event
    // reads 1000 rather than 500.
    EXPECT_NEAR(events[1].time, 1000, 1e-6);
}

TEST_F(TimerFixture, CreatedDuringAFrameFiresNextFrameAtTheEarliest) {
    app.addEnterFrame(app.lifetime(), [&](const FrameEvent& e) {
        if (e.frame == 3) start(0, 1);
    });
    app.performWithDelay(app.lifetime(), 0,
                         [&](const TimerEvent&) { start(0, 1); });  // made inside a timer callback in frame 1
    // The timer made in frame 1 fires in frame 2, and the one made by the frame 3 listener fires
    // in frame 4.
    app.advanceFrames(6);
    EXPECT_EQ(fires, (std::vector<std::int64_t>{2, 4}));
}

TEST_F(TimerFixture, PauseKeepsTheRemainder) {
    auto t = start(1000, 1);
    app.advanceMs(400);
    EXPECT_NEAR(t.pause(), 600, 1e-6);
    app.advanceMs(5000);
    EXPECT_TRUE(fires.empty());
    EXPECT_TRUE(t.isPaused());
    t.resume();
    // Frames go on counting while the timer is paused, so the expected frame has to be relative to
    // the moment of resuming.
    std::int64_t resumedAt = app.frameNumber();
    app.advanceMs(2000);
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_EQ(fires[0], resumedAt + 36);  // 600 ms = 36 frames
}

TEST_F(TimerFixture, CancelInsideCallbackAndTwiceIsSafe) {
    // Declared before the timer is made because the callback captures it by reference; it is
    // assigned before the first frame runs.
    TimerHandle self;
    int calls = 0;
    self = app.performWithDelay(
        app.lifetime(), 10,
        [&](const TimerEvent&) {
            ++calls;
            self.cancel();
            self.cancel();
        },
        0);
    app.advanceFrames(10);
    // With 0 iterations the timer would repeat for all ten frames, so a single call proves that
    // the cancel took hold.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(self.isActive());
    self.cancel();
    // On a timer that is already gone, pause has no remainder to give and returns 0.
    EXPECT_EQ(self.pause(), 0);
    self.resume();
}

TEST_F(TimerFixture, CancelOfALaterTimerFromAnEarlierOneInTheSameFrame) {
    TimerHandle second;
    app.performWithDelay(app.lifetime(), 10, [&](const TimerEvent&) { second.cancel(); });
    // Both timers fall due in frame 1. The earlier one runs first and cancels this one before its
    // turn.
    second = start(10, 1);
    app.advanceFrames(3);
    EXPECT_TRUE(fires.empty());
}

TEST_F(TimerFixture, SameDueTimersFireInCreationOrder) {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        app.performWithDelay(app.lifetime(), 100, [&order, i](const TimerEvent&) { order.push_back(i); });
    app.advanceMs(200);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TimerFixture, ThrowingTimerIsReportedAndOthersRun) {
    std::vector<std::string> errors;
    app.setErrorHandler([&](const UnhandledError& e) { errors.push_back(e.message); });
    app.performWithDelay(app.lifetime(), 10, [](const TimerEvent&) { raise("boom"); });
    start(10, 1);
    app.advanceFrames(3);
    EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
    EXPECT_EQ(fires.size(), 1u);
}

TEST_F(TimerFixture, BagCancelsItsTimersWhenDestroyed) {
    {
        TimerBag bag;
        bag.add(start(10, 1));
        bag.add(start(20, 0));
    }
    app.advanceFrames(10);
    EXPECT_TRUE(fires.empty());
    // The second timer repeats forever, so a count of zero can only come from the bag cancelling
    // it, not from it running out.
    EXPECT_EQ(app.timers().activeCount(), 0u);
}

}  // namespace
}  // namespace plat
