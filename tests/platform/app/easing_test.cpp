/*
 * Checks the easing functions in three ways: chosen points of each curve against precomputed
 * values, the two ends of the curves by looping over the enum, and the lookup from a name to a
 * curve. The table catches a wrong formula, while the loop catches ends that are only nearly
 * right.
 */
#include <gtest/gtest.h>

#include "platform/app/easing.h"

namespace plat {
namespace {

struct EaseCase {
    Easing easing;
    double t;
    double expected;
};

class EasingTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTable, MatchesTheStandardCurve) {
    const auto& c = GetParam();
    // The tolerance leaves room for expected values rounded to about six decimals. Results may
    // leave the range 0 to 1, as InBack does with -0.0877 at 0.5, so ease must not clamp them.
    EXPECT_NEAR(ease(c.easing, c.t), c.expected, 1e-4) << "t=" << c.t;
}

// Values worked out from the standard definitions.
INSTANTIATE_TEST_SUITE_P(
    Standard, EasingTable,
    ::testing::Values(EaseCase{Easing::Linear, 0.3, 0.3}, EaseCase{Easing::InQuad, 0.5, 0.25},
                      EaseCase{Easing::OutQuad, 0.5, 0.75}, EaseCase{Easing::InOutQuad, 0.25, 0.125},
                      EaseCase{Easing::InOutQuad, 0.75, 0.875}, EaseCase{Easing::InCubic, 0.5, 0.125},
                      EaseCase{Easing::OutCubic, 0.5, 0.875}, EaseCase{Easing::InOutCubic, 0.25, 0.0625},
                      EaseCase{Easing::InQuart, 0.5, 0.0625}, EaseCase{Easing::OutQuart, 0.5, 0.9375},
                      EaseCase{Easing::InQuint, 0.5, 0.03125}, EaseCase{Easing::OutQuint, 0.5, 0.96875},
                      EaseCase{Easing::InSine, 0.5, 0.292893}, EaseCase{Easing::OutSine, 0.5, 0.707107},
                      EaseCase{Easing::InOutSine, 0.5, 0.5}, EaseCase{Easing::InExpo, 0.5, 0.03125},
                      EaseCase{Easing::OutExpo, 0.5, 0.96875}, EaseCase{Easing::InExpo, 0, 0},
                      EaseCase{Easing::OutExpo, 1, 1}, EaseCase{Easing::InOutExpo, 0.25, 0.015625},
                      EaseCase{Easing::InCirc, 0.5, 0.133975}, EaseCase{Easing::OutCirc, 0.5, 0.866025},
                      EaseCase{Easing::InBack, 0.5, -0.0876975}, EaseCase{Easing::OutBack, 0.5, 1.0876975},
                      EaseCase{Easing::InOutBack, 0.25, -0.0996818}, EaseCase{Easing::OutElastic, 0.5, 1.015625},
                      EaseCase{Easing::InElastic, 0.5, -0.015625}, EaseCase{Easing::OutElastic, 0.1, 1.25},
                      EaseCase{Easing::InOutElastic, 0.5, 0.5}, EaseCase{Easing::OutBounce, 0.5, 0.765625},
                      EaseCase{Easing::InBounce, 0.5, 0.234375}, EaseCase{Easing::OutBounce, 0.9, 0.988125},
                      EaseCase{Easing::InOutBounce, 0.25, 0.1171875}, EaseCase{Easing::ContinuousLoop, 0.25, 0.5},
                      EaseCase{Easing::ContinuousLoop, 0.5, 1}, EaseCase{Easing::ContinuousLoop, 1, 0}));

TEST(EasingEnds, EveryCurveButTheLoopStartsAtZeroAndEndsAtOne) {
    // Counts on the enumerators running without gaps from 0 to InOutBounce, with ContinuousLoop
    // outside that range: it is back at 0 when t is 1 and would fail the second check. A curve
    // added after InOutBounce is not covered here.
    for (int i = 0; i <= static_cast<int>(Easing::InOutBounce); ++i) {
        auto e = static_cast<Easing>(i);
        // The tight tolerance matters for the exponential curves: the bare formula 2^(10(t-1))
        // gives about 0.00098 at t = 0, so the end has to be exact.
        EXPECT_NEAR(ease(e, 0), 0, 1e-9) << i;
        EXPECT_NEAR(ease(e, 1), 1, 1e-9) << i;
    }
}

TEST(EasingNames, AreTheGameDataNames) {
    EXPECT_EQ(easingByName("outExpo"), Easing::OutExpo);
    EXPECT_EQ(easingByName("inOutElastic"), Easing::InOutElastic);
    EXPECT_EQ(easingByName("continuousLoop"), Easing::ContinuousLoop);
    // The lookup is case-sensitive, and an unknown name gives an empty result, not a default
    // curve.
    EXPECT_EQ(easingByName("OutExpo"), std::nullopt);
}

}  // namespace
}  // namespace plat
