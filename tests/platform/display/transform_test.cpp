// Anchors, transforms and bounds of display objects.
#include <gtest/gtest.h>

#include "platform/display/container.h"
#include "platform/display/rect.h"

namespace plat {
namespace {

// One row of the table: the settings put on a 100 x 50 rect and the content bounds they must give.
// The text in what is printed with a failed check, so it has to tell the rows apart.
struct BoundsCase {
    const char* what;
    double x, y, anchorX, anchorY, rotation, xScale, yScale;
    Bounds expected;  // content bounds of a 100 x 50 rect
};

class RectBounds : public ::testing::TestWithParam<BoundsCase> {};

// Anchors are fractions of the size: with anchor (1, 1) at position (200, 100), the bottom-right
// corner lands on the position and the box starts at (100, 50). The checks allow 1e-9 because
// sines and cosines of turned rects are not exact.
TEST_P(RectBounds, MatchExpected) {
    const BoundsCase& c = GetParam();
    auto rect = make<Rect>(100, 50);
    rect->setPosition(c.x, c.y);
    rect->setAnchor(c.anchorX, c.anchorY);
    rect->setRotation(c.rotation);
    rect->setScale(c.xScale, c.yScale);
    Bounds b = rect->contentBounds();
    EXPECT_NEAR(b.xMin, c.expected.xMin, 1e-9) << c.what;
    EXPECT_NEAR(b.yMin, c.expected.yMin, 1e-9) << c.what;
    EXPECT_NEAR(b.xMax, c.expected.xMax, 1e-9) << c.what;
    EXPECT_NEAR(b.yMax, c.expected.yMax, 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectBounds,
    ::testing::Values(BoundsCase{"centre anchor", 200, 100, 0.5, 0.5, 0, 1, 1, Bounds::of(150, 75, 250, 125)},
                      BoundsCase{"top-left anchor", 200, 100, 0, 0, 0, 1, 1, Bounds::of(200, 100, 300, 150)},
                      BoundsCase{"bottom-right anchor", 200, 100, 1, 1, 0, 1, 1, Bounds::of(100, 50, 200, 100)},
                      BoundsCase{"scaled from the anchor", 0, 0, 0, 0, 0, 2, 3, Bounds::of(0, 0, 200, 150)},
                      BoundsCase{"mirrored", 0, 0, 0, 0, 0, -1, 1, Bounds::of(-100, 0, 0, 50)},
                      BoundsCase{"quarter turn clockwise", 0, 0, 0, 0, 90, 1, 1, Bounds::of(-50, 0, 0, 100)},
                      BoundsCase{"half turn about the centre", 10, 10, 0.5, 0.5, 180, 1, 1,
                                 Bounds::of(-40, -15, 60, 35)}));

TEST(Transform, LocalAndContentPointsRoundTripThroughNestedGroups) {
    auto outer = make<Group>();
    outer->setPosition(100, 50);
    outer->setRotation(30);
    auto inner = make<Group>();
    inner->setPosition(20, -10);
    // The negative x scale mirrors and the two factors differ, so the way back has to undo scale,
    // rotation and position in the reverse order.
    inner->setScale(-2, 0.5);
    outer->insert(inner);
    auto rect = make<Rect>(10, 10);
    rect->setPosition(5, 7);
    inner->insert(rect);

    Point local{3, -4};
    Point content = rect->localToContent(local);
    Point back = rect->contentToLocal(content);
    EXPECT_NEAR(back.x, local.x, 1e-9);
    EXPECT_NEAR(back.y, local.y, 1e-9);

    // The rect's origin: inner places it at (20 + 5*-2, -10 + 7*0.5), outer rotates that by 30 degrees.
    Point origin = rect->localToContent({0, 0});
    double px = 10, py = -6.5, r = 30 * M_PI / 180;
    EXPECT_NEAR(origin.x, 100 + px * std::cos(r) - py * std::sin(r), 1e-9);
    EXPECT_NEAR(origin.y, 50 + px * std::sin(r) + py * std::cos(r), 1e-9);
}

TEST(Transform, GroupBoundsCoverChildrenAndFollowAnchorChildren) {
    auto group = make<Group>();
    group->setPosition(100, 100);
    auto a = make<Rect>(20, 20);
    a->setPosition(0, 0);  // -10..10
    auto b = make<Rect>(20, 20);
    b->setPosition(50, 30);  // 40..60, 20..40
    group->insert(a);
    group->insert(b);
    // In the group's own space the children span -10..60 by -10..40; the position adds 100 to both
    // axes.
    Bounds plain = group->contentBounds();
    EXPECT_DOUBLE_EQ(plain.xMin, 90);
    EXPECT_DOUBLE_EQ(plain.yMin, 90);
    EXPECT_DOUBLE_EQ(plain.xMax, 160);
    EXPECT_DOUBLE_EQ(plain.yMax, 140);
    EXPECT_DOUBLE_EQ(group->contentWidth(), 70);

    // Anchored at its children's centre, the group's position is their centre.
    group->setAnchorChildren(true);
    // The children's box is 70 x 50, so centred on (100, 100) it reaches 35 to each side and 25 up
    // and down.
    Bounds anchored = group->contentBounds();
    EXPECT_DOUBLE_EQ(anchored.xMin, 65);
    EXPECT_DOUBLE_EQ(anchored.xMax, 135);
    EXPECT_DOUBLE_EQ(anchored.yMin, 75);
    EXPECT_DOUBLE_EQ(anchored.yMax, 125);
    // Anchor (0, 0) puts the top-left corner of the children's box on the group's position
    // instead.
    group->setAnchor(0, 0);
    EXPECT_DOUBLE_EQ(group->contentBounds().xMin, 100);
    EXPECT_DOUBLE_EQ(group->contentBounds().yMin, 100);
}

// Unlike a group, a container takes its bounds from its own size: the 400 x 400 child does not
// widen them. Centred on 100, the box spans 80..120 across, so x = 130 is refused although the
// child reaches there.
TEST(Transform, ContainerBoundsAreItsBox) {
    auto box = make<Container>(40, 30);
    box->setPosition(100, 100);
    auto big = make<Rect>(400, 400);
    box->insert(big);
    Bounds b = box->contentBounds();
    EXPECT_DOUBLE_EQ(b.width(), 40);
    EXPECT_DOUBLE_EQ(b.height(), 30);
    EXPECT_DOUBLE_EQ(b.xMin, 80);
    EXPECT_TRUE(box->admitsPoint({110, 110}));
    EXPECT_FALSE(box->admitsPoint({130, 100}));
}

TEST(Transform, ZeroScaleMapsNothingBack) {
    auto rect = make<Rect>(10, 10);
    rect->setScale(0, 1);
    // A zero scale has no inverse; the answer is the origin, not an infinity or NaN from dividing
    // by zero.
    Point p = rect->contentToLocal({5, 5});
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

}  // namespace
}  // namespace plat
