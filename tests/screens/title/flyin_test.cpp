// The buttons' curves: the points a fly-in passes, and one step a frame.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/node.h"
#include "platform/runtime/runtime.h"
#include "screens/title/flyin.h"
#include "screens/title/title.h"

namespace ov {
namespace {

TEST(FlyInPoints, EachButtonStartsJustOnItsCurveAndRestsShortOfTheEnd) {
    struct Case {
        const char* button;
        CurvePoint first, last;
    };
    // Worked out apart from each row's start, control and end point for
    // the parameters 0.01 and 0.982.
    const Case cases[] = {
        {"start", {755.4363, 682.2256}, {866.7264, 170.9069}},
        {"options", {753.9750, 684.2210}, {901.7190, 322.9480}},
        {"staff roll", {752.9816, 685.6218}, {867.1644, 468.1426}},
    };
    // The row number pairs each case with Title::kCurves, so both lists must keep one order. The
    // parameters run over 0.972, which in 54 gaps of 0.018 gives the 55 points. The size is an
    // ASSERT because front() and back() need a filled vector.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto points = FlyIn::points(Title::kCurves[i]);
        ASSERT_EQ(points.size(), 55u) << cases[i].button;
        EXPECT_NEAR(points.front().x, cases[i].first.x, 1e-3) << cases[i].button;
        EXPECT_NEAR(points.front().y, cases[i].first.y, 1e-3) << cases[i].button;
        EXPECT_NEAR(points.back().x, cases[i].last.x, 1e-3) << cases[i].button;
        EXPECT_NEAR(points.back().y, cases[i].last.y, 1e-3) << cases[i].button;
        EXPECT_GT(std::hypot(points.back().x - Title::kCurves[i].end.x, points.back().y - Title::kCurves[i].end.y), 0.1)
            << "never quite at the end point";
    }
}

TEST(FlyInSteps, OneTinyTweenAFrameUntilTheLastPoint) {
    plat::TestRuntime rt;
    auto button = std::make_shared<plat::Group>();
    rt.stage().insert(button);
    button->setPosition(750, 800);
    FlyIn flight(rt.app().tweens(), button, Title::kCurves[0], "clock");
    const auto points = FlyIn::points(Title::kCurves[0]);
    flight.start();
    EXPECT_DOUBLE_EQ(button->x(), points[0].x) << "jumps to the first point at once";
    // start() has already placed points[0], so after n more frames the button stands at points[n].
    // A step skipped or doubled would show here.
    for (std::size_t frame = 1; frame <= 5; ++frame) {
        rt.app().advanceFrames(1);
        EXPECT_NEAR(button->x(), points[frame].x, 1e-9) << frame;
        EXPECT_NEAR(button->y(), points[frame].y, 1e-9) << frame;
    }
    // After point 5 there are 49 points left. Sixty frames run past them, so this also checks that
    // the button holds still at the last one.
    rt.app().advanceFrames(60);
    EXPECT_FALSE(flight.running());
    EXPECT_NEAR(button->x(), points.back().x, 1e-9);
    EXPECT_NEAR(button->y(), points.back().y, 1e-9);
}

TEST(FlyInSteps, ACancelledFlightStaysWhereItWas) {
    plat::TestRuntime rt;
    auto button = std::make_shared<plat::Group>();
    rt.stage().insert(button);
    FlyIn flight(rt.app().tweens(), button, Title::kCurves[1], "clock");
    flight.start();
    // Ten frames leave the flight well short of its 54 steps, so a tween still alive after
    // cancel() would move the button in the next ten.
    rt.app().advanceFrames(10);
    flight.cancel();
    const double x = button->x(), y = button->y();
    rt.app().advanceFrames(10);
    EXPECT_EQ(button->x(), x);
    EXPECT_EQ(button->y(), y);
}

}  // namespace
}  // namespace ov
