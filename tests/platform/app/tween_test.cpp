/*
 * Moves the properties of a display node with the App's TweenService under a VirtualClock and
 * reads them back at chosen moments. Tests build a TweenParams with the fixture's helper, adjust
 * it, start the tween with to or from, then advance time. Most tweens last 100 ms to a value of
 * 100, so the expected position equals the elapsed milliseconds when easing is left at its
 * default. Handles, tags and targets are different ways to reach the same running tweens, and the
 * callbacks count repeats and completions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/app.h"
#include "platform/display/node.h"

namespace plat {
namespace {

struct TweenFixture : ::testing::Test {
    App app{std::make_unique<VirtualClock>()};
    std::shared_ptr<Group> node = std::make_shared<Group>();
    // A reference into app, so app has to stay declared before it.
    TweenService& tweens = app.tweens();

    // Fills in only duration and target values; delay, easing, iterations, tag and callbacks keep
    // their defaults unless a test sets them.
    TweenParams params(double time, TweenValues values) {
        TweenParams p;
        p.time = time;
        p.values = std::move(values);
        return p;
    }
};

TEST_F(TweenFixture, ToReachesTheTargetAndCompletesOnce) {
    int completed = 0;
    auto p = params(100, {{TweenProperty::X, 100}, {TweenProperty::Alpha, 0}});
    p.onComplete = [&] { ++completed; };
    tweens.to(app.lifetime(), node, p);
    app.advanceMs(50);
    EXPECT_NEAR(node->x(), 50, 1e-6);
    // Runs 50 ms past the end: the value must stop exactly on the target and onComplete must not
    // run again.
    app.advanceMs(100);
    EXPECT_DOUBLE_EQ(node->x(), 100);
    EXPECT_DOUBLE_EQ(node->alpha(), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, FromStartsAtTheGivenValuesAndReturns) {
    node->setY(10);
    tweens.from(app.lifetime(), node, params(100, {{TweenProperty::Y, 110}}));
    // The given value is applied at once, before any frame runs, and the old value 10 becomes the
    // end of the tween.
    EXPECT_DOUBLE_EQ(node->y(), 110);
    app.advanceMs(200);
    EXPECT_DOUBLE_EQ(node->y(), 10);
}

TEST_F(TweenFixture, DelayHoldsTheStartAndEasingShapesTheCurve) {
    auto p = params(100, {{TweenProperty::X, 100}});
    p.delay = 100;
    p.easing = Easing::InQuad;
    tweens.to(app.lifetime(), node, p);
    app.advanceMs(100);
    EXPECT_DOUBLE_EQ(node->x(), 0);
    app.advanceMs(50);
    // Half of the duration has passed after the delay, and InQuad squares it: 0.5 * 0.5 * 100 =
    // 25.
    EXPECT_NEAR(node->x(), 25, 1e-6);
}

TEST_F(TweenFixture, CancelMeansNoCompletion) {
    int completed = 0;
    auto p = params(100, {{TweenProperty::X, 100}});
    p.onComplete = [&] { ++completed; };
    auto h = tweens.to(app.lifetime(), node, p);
    app.advanceMs(50);
    tweens.cancel(h);
    app.advanceMs(200);
    EXPECT_EQ(completed, 0);
    // Cancelling leaves the node where it was, neither back at the start nor moved on to the
    // target.
    EXPECT_NEAR(node->x(), 50, 1e-6);
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenFixture, TagTargetAndHandleControls) {
    auto other = std::make_shared<Group>();
    auto p = params(100, {{TweenProperty::X, 100}});
    p.tag = "ui";
    tweens.to(app.lifetime(), node, p);
    tweens.to(app.lifetime(), other, params(100, {{TweenProperty::X, 100}}));
    // Only the first tween carries the tag, so the other node goes on moving while this one is
    // held.
    tweens.pauseTag("ui");
    app.advanceMs(50);
    EXPECT_DOUBLE_EQ(node->x(), 0);
    EXPECT_NEAR(other->x(), 50, 1e-6);
    tweens.resumeTag("ui");
    app.advanceMs(50);
    // The paused 50 ms do not count: the node has run for 50 ms in total, while the other has
    // already finished its 100.
    EXPECT_NEAR(node->x(), 50, 1e-6);
    tweens.cancelTarget(node);
    app.advanceMs(100);
    EXPECT_NEAR(node->x(), 50, 1e-6);
    EXPECT_DOUBLE_EQ(other->x(), 100);
}

TEST_F(TweenFixture, PauseAllLeavesLaterTweensRunning) {
    tweens.to(app.lifetime(), node, params(100, {{TweenProperty::X, 100}}));
    tweens.pauseAll();
    auto later = std::make_shared<Group>();
    // Made after pauseAll, which holds just the tweens that exist when it is called.
    tweens.to(app.lifetime(), later, params(100, {{TweenProperty::X, 100}}));
    app.advanceMs(200);
    EXPECT_DOUBLE_EQ(node->x(), 0);
    EXPECT_DOUBLE_EQ(later->x(), 100);
    tweens.resumeAll();
    app.advanceMs(200);
    EXPECT_DOUBLE_EQ(node->x(), 100);
}

TEST_F(TweenFixture, RepeatsRestartFromTheStartValues) {
    int repeats = 0, completed = 0;
    auto p = params(100, {{TweenProperty::X, 100}});
    p.iterations = 3;
    p.onRepeat = [&] { ++repeats; };
    p.onComplete = [&] { ++completed; };
    tweens.to(app.lifetime(), node, p);
    // The first run ends at 100 ms, so this is halfway through the second run, which starts again
    // from 0.
    app.advanceMs(150);
    EXPECT_NEAR(node->x(), 50, 1e-6);
    app.advanceMs(400);
    // onRepeat runs between runs, not after the last: three iterations give two repeats and one
    // completion.
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_DOUBLE_EQ(node->x(), 100);
}

TEST_F(TweenFixture, ContinuousLoopGoesThereAndBack) {
    auto p = params(1000, {{TweenProperty::Alpha, 0}});
    p.easing = Easing::ContinuousLoop;
    p.iterations = -1;
    tweens.to(app.lifetime(), node, p);
    app.advanceMs(500);
    EXPECT_NEAR(node->alpha(), 0, 1e-6);
    app.advanceMs(500);
    EXPECT_NEAR(node->alpha(), 1, 1e-6);
    // A quarter into the second round, on the way from 1 to 0, alpha is halfway.
    app.advanceMs(250);
    EXPECT_NEAR(node->alpha(), 0.5, 1e-6);
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(TweenFixture, AGoneTargetEndsQuietly) {
    int completed = 0;
    auto p = params(100, {{TweenProperty::X, 100}});
    p.onComplete = [&] { ++completed; };
    tweens.to(app.lifetime(), node, p);
    // Drops the fixture's pointer to the node. The tween must not keep its target alive, and it
    // ends without calling onComplete.
    node.reset();
    app.advanceMs(200);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, TinyTweenCompletesOnTheNextFrame) {
    int completed = 0;
    // Far shorter than one frame of about 16.7 ms, so the first frame already passes its end.
    auto p = params(0.001, {{TweenProperty::X, 5}});
    p.onComplete = [&] { ++completed; };
    tweens.to(app.lifetime(), node, p);
    app.advanceFrames(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, ChainedTweenFromOnCompleteStartsNextFrame) {
    auto first = params(100, {{TweenProperty::X, 100}});
    first.onComplete = [&] { tweens.to(app.lifetime(), node, params(100, {{TweenProperty::X, 0}})); };
    tweens.to(app.lifetime(), node, first);
    app.advanceMs(100);
    EXPECT_DOUBLE_EQ(node->x(), 100);
    app.advanceMs(50);
    EXPECT_NEAR(node->x(), 50, 1e-6);  // timed from the moment it was made
}

TEST(TweenValues, KeepOnePropertyOnceInPropertyOrder) {
    TweenValues values{{TweenProperty::Y, 1}, {TweenProperty::X, 2}, {TweenProperty::Y, 3}};
    values[TweenProperty::MaskRotation] = 4;
    values[TweenProperty::Alpha] += 5;
    values[TweenProperty::X] = 6;
    std::vector<std::pair<TweenProperty, double>> seen(values.begin(), values.end());
    // A repeated property in the initializer list keeps its first value, so Y stays 1 and not 3.
    // Indexing adds a missing property at 0, which makes Alpha 5, and overwrites an existing one,
    // which makes X 6. Iteration follows the property order, not the order of insertion.
    EXPECT_EQ(seen, (std::vector<std::pair<TweenProperty, double>>{{TweenProperty::X, 6},
                                                                   {TweenProperty::Y, 1},
                                                                   {TweenProperty::Alpha, 5},
                                                                   {TweenProperty::MaskRotation, 4}}));
    // Looking up with find does not add the property, unlike indexing; an absent one gives a null
    // pointer.
    EXPECT_EQ(values.find(TweenProperty::Rotation), nullptr);
}

}  // namespace
}  // namespace plat
