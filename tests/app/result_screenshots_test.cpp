// The result screen as the executable draws it headless over the sample
// reply ("dev.result"): the rank stamp, both gauges' fill by how far they
// counted, the two filled slots with their element marks, and empty slots
// without frames.

#include "tests/app/screenshot_support.h"
#include "tools/placeholder/placeholder_color.h"

namespace ov::test {
namespace {

using ResultScreenshotsTest = ScreenshotTest;

// The placeholder of a 2-point frame is all border, drawn a shade darker.
int countBorder(const Shot& shot, const std::string& frame, int x0, int y0, int x1, int y1) {
    const placeholder::Rgba c = placeholder::placeholderColor(frame);
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(shot.surface->pixels) + y * shot.surface->pitch + x * 4;
            n += std::abs(p[0] - c.r * 3 / 5) <= 2 && std::abs(p[1] - c.g * 3 / 5) <= 2 &&
                 std::abs(p[2] - c.b * 3 / 5) <= 2;
        }
    }
    return n;
}

TEST_F(ResultScreenshotsTest, TheStampGaugesAndSlotsAreInPlace) {
    Shot shot;
    shoot(shot, "dev.result", 180);
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_GT(shot.count("icon_ss_grade_result", 810, 62, 930, 182), 8000);
    // The hideout gauge ends half full (56 points), the hero's a quarter into its new level (28); the
    // stretched 2-point fill keeps its plain border colour over the middle half of its width, 10 rows
    // showing outside the frame strip.
    const int azit = countBorder(shot, "bg_expgauge_2", 680, 140, 800, 160);
    const int hero = countBorder(shot, "bg_expgauge_2", 680, 190, 800, 210);
    EXPECT_NEAR(azit, 280, 60);
    EXPECT_NEAR(hero, 140, 40);
    double left = 0;
    shot.count("bg_expgauge_3", 680, 190, 800, 210, &left);
    EXPECT_GT(left, 748) << "the fill covers the left of the track";
    // 56-point icons in the two first slots, their element marks at the lower right.
    EXPECT_GT(shot.count("item_31001", 452, 344, 508, 400), 1000);
    EXPECT_GT(shot.count("item_33001", 552, 344, 608, 400), 1000);
    EXPECT_GT(shot.count("icon_property_ground", 484, 376, 524, 416), 800);
    EXPECT_GT(shot.count("icon_property_fire", 584, 376, 624, 416), 800);
    // Hidden frames: a shown one would cover thousands of points, not the odd edge point of the same colour.
    EXPECT_LT(shot.count("img_plusbox", 430, 322, 930, 522), 50);
}

}  // namespace
}  // namespace ov::test
