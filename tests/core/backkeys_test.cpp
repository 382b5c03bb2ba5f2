// The back key's handler stack: what a scope's end takes out, whatever came
// after it, and scopes that are moved or outlive their stack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/backkeys.h"

namespace ov {
namespace {

class BackKeyStackTest : public ::testing::Test {
protected:
    BackHandler named(const std::string& name) {
        return BackHandler([this, name] { log.push_back(name); }, this);
    }
    // What a press runs now, or "none".
    std::string press() {
        const BackHandler top = stack.top();
        if (!top.action()) return "none";
        top.action()();
        return log.back();
    }

    BackKeyStack stack;
    std::vector<std::string> log;
};

TEST_F(BackKeyStackTest, TheKeyRunsTheLastPushAndEachScopeTakesOutOnlyItsOwn) {
    EXPECT_FALSE(stack.top().isSet());
    BackKeyScope screen = stack.push(named("screen"));
    BackKeyScope window = stack.push(named("window"));
    BackKeyScope popup = stack.push(named("popup"));
    EXPECT_TRUE(popup.isTop());
    EXPECT_EQ(press(), "popup");
    // The window closes under the popup: the popup keeps the key.
    window.reset();
    EXPECT_FALSE(window.active());
    EXPECT_EQ(press(), "popup");
    popup.reset();
    EXPECT_EQ(press(), "screen") << "not the closed window";
    screen.reset();
    EXPECT_EQ(press(), "none");
    EXPECT_EQ(stack.size(), 0u);
}

TEST_F(BackKeyStackTest, APushThroughAHeldScopeReplacesItsHandlerOnTop) {
    BackKeyScope screen = stack.push(named("screen"));
    BackKeyScope panel = stack.push(named("first"));
    BackKeyScope over = stack.push(named("over"));
    panel = stack.push(named("second"));
    EXPECT_EQ(stack.size(), 3u);
    EXPECT_EQ(press(), "second");
    panel.reset();
    EXPECT_EQ(press(), "over");
}

TEST_F(BackKeyStackTest, AMovedScopeHandsItsHandlerOnAndTheEndOfEitherPopsOnce) {
    BackKeyScope screen = stack.push(named("screen"));
    {
        BackKeyScope first = stack.push(named("window"));
        BackKeyScope second = std::move(first);
        EXPECT_FALSE(first.active());
        EXPECT_TRUE(second.isTop());
        first.reset();
        EXPECT_EQ(press(), "window");
    }
    EXPECT_EQ(press(), "screen");
    EXPECT_EQ(stack.size(), 1u);
}

TEST_F(BackKeyStackTest, AScopeThatOutlivesItsStackDoesNothing) {
    BackKeyScope kept;
    {
        BackKeyStack gone;
        kept = gone.push(named("gone"));
        EXPECT_TRUE(kept.active());
    }
    EXPECT_FALSE(kept.active());
    kept.reset();
    // The globals' reset replaces the stack the same way.
    BackKeyScope old = stack.push(named("old"));
    stack = BackKeyStack();
    EXPECT_FALSE(old.active());
    EXPECT_FALSE(stack.top().isSet());
}

TEST_F(BackKeyStackTest, AHandlerMayPopItselfWhileItRuns) {
    BackKeyScope screen = stack.push(named("screen"));
    BackKeyScope self;
    self = stack.push(BackHandler([&] {
        self.reset();
        log.push_back("closed");
    }));
    EXPECT_EQ(press(), "closed");
    EXPECT_EQ(press(), "screen");
}

}  // namespace
}  // namespace ov
