// The one-track animation state: events and completions as time passes, in
// the 30 ms steps the game's skeleton object makes.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/skeleton/animation_state.h"
#include "tests/platform/skeleton/skeleton_fixture.h"

namespace plat::skel {
namespace {

struct Happening {
    std::string what;
    double time;  // state time of the step that reported it, ms
    bool operator==(const Happening&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Happening& h) { return out << h.what << "@" << h.time; }

class AnimationStateTest : public ::testing::Test {
protected:
    std::shared_ptr<SkeletonData> data = testing::loadArm();
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<Happening> log;

    void SetUp() override {
        state.onEvent = [this](const Event& e) { log.push_back({e.data->name + ":" + e.stringValue, nowMs()}); };
        state.onComplete = [this](int count) { log.push_back({"complete" + std::to_string(count), nowMs()}); };
    }
    double nowMs() const { return std::round(state.time() * 1000); }
    void step(int steps, double seconds = 0.03) {
        for (int i = 0; i < steps; ++i) {
            state.update(seconds);
            state.apply(skeleton);
        }
    }
};

TEST_F(AnimationStateTest, LoopingReportsEventsAndEveryCycleEnd) {
    state.setAnimation("wave", true);
    step(74);  // 2.22 s
    // Keys at 0.25 and 0.85 of each second; the step that passes a key reports it.
    std::vector<Happening> expected = {
        {"step:", 270},  {"shout:ho", 870},  {"complete1", 1020},
        {"step:", 1260}, {"shout:ho", 1860}, {"complete2", 2010},
    };
    EXPECT_EQ(log, expected);
}

TEST_F(AnimationStateTest, OneShotCompletesOnceAndHoldsItsLastPose) {
    state.setAnimation("wave", false);
    step(50);
    std::vector<Happening> expected = {{"step:", 270}, {"shout:ho", 870}, {"complete1", 1020}};
    EXPECT_EQ(log, expected);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.bone("root").worldX, 100, 1e-9);
}

TEST_F(AnimationStateTest, TimeScaleTwoCompletesInHalfTheTime) {
    state.setAnimation("wave", false);
    state.setTimeScale(2);
    step(16);  // 0.48 s of clock is 0.96 s of animation
    EXPECT_EQ(log.size(), 2u);
    step(1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back().what, "complete1");
}

TEST_F(AnimationStateTest, EventAtTheFirstApply) {
    // An event keyed at 0 fires on the very first apply, and again each cycle.
    auto text = R"({ "bones": [ { "name": "root" } ], "events": { "go": {} },
      "animations": { "a": { "events": [ { "time": 0, "name": "go" }, { "time": 0.5, "name": "go" } ] } } })";
    auto shortData = parseSkeleton(text, 1, "go");
    Skeleton small(shortData);
    AnimationState shortState(shortData);
    int fired = 0;
    shortState.onEvent = [&](const Event&) { ++fired; };
    shortState.setAnimation("a", true);
    shortState.apply(small);
    EXPECT_EQ(fired, 1);
    for (int i = 0; i < 4; ++i) {
        shortState.update(0.2);
        shortState.apply(small);
    }
    // Up to 0.8 s: the step that wraps the 0.5 s cycle reports the key at its
    // end and the one at the start of the next cycle.
    EXPECT_EQ(fired, 3);
}

TEST_F(AnimationStateTest, CompletionCallbackMaySetTheNextAnimation) {
    state.setAnimation("wave", false);
    state.onComplete = [this](int) { state.setAnimation("idle", true); };
    step(34);
    EXPECT_EQ(state.animation()->name(), "idle");
    // The new animation starts from its own beginning.
    EXPECT_LT(state.time(), 0.05);
    step(1);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.bone("upper").rotation, 90 + 10 + 10 * (state.time() / 0.5), 1e-6);
}

TEST_F(AnimationStateTest, UnknownAnimationIsAClearError) {
    try {
        state.setAnimation("dance", true);
        FAIL() << "no error";
    } catch (const SkeletonError& e) {
        EXPECT_NE(std::string(e.what()).find("no animation \"dance\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace plat::skel
