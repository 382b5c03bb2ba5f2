/*
 * Lays out speech balloons and compares their numbered pieces with the size of the text inside.
 * The fixture builds one balloon, showText sets the words and the tail side, and box turns a
 * piece's centre and scale into edges that can be compared. Expected edges are derived from the
 * text as measured after showText, so the same checks fit short and wrapped text. The text is
 * centred on the origin, which is why its edges are plus and minus half its size.
 */
#include "core/text/balloon.h"

#include <cmath>

#include "tests/core/ui_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

struct Box {
    double left, top, right, bottom;
};

// A piece's box in the bubble's coordinates (pieces are centred).
Box box(const plat::Sprite& piece) {
    // Mirrored pieces have a negative xScale, so abs keeps left below right: a piece 40 wide at x
    // 100 with scale -0.5 gives w 20 and a box from 90 to 110.
    const double w = piece.localBounds().width() * std::abs(piece.xScale());
    const double h = piece.localBounds().height() * std::abs(piece.yScale());
    return {piece.x() - w / 2, piece.y() - h / 2, piece.x() + w / 2, piece.y() + h / 2};
}

class BalloonTest : public testing::UiTest {
protected:
    BalloonTest() { balloon.initialize(); }
    // The body runs before the balloon member and the base fixture are destroyed, so the balloon
    // is torn down while its context still exists.
    ~BalloonTest() override { balloon.removeAll(); }
    Balloon balloon{context};
};

TEST_F(BalloonTest, StartsHiddenAndShowTextShowsItsGroup) {
    EXPECT_FALSE(balloon.display_obj()->isVisible());
    auto group = balloon.showText("hello", "right");
    EXPECT_EQ(group, balloon.display_obj());
    EXPECT_TRUE(group->isVisible());
    EXPECT_STREQ(balloon.displayName(), "Ballon");
}

struct TailCase {
    const char* text;
    const char* tail;
};

class BalloonLayout : public BalloonTest, public ::testing::WithParamInterface<TailCase> {};

TEST_P(BalloonLayout, PiecesFrameTheTextAndTheTailHangsWhereAsked) {
    const auto [text, tail] = GetParam();
    balloon.showText(text, tail);
    const double W = balloon.text().contentWidth(), H = balloon.text().contentHeight();
    const double L = -W / 2, R = W / 2, T = -H / 2, B = H / 2;
    auto piece = [&](int n) { return box(balloon.piece(n)); };
    const double tailWidth = piece(9).right - piece(9).left;
    const double rightOuter = piece(6).right;

    EXPECT_NEAR(piece(5).left, L, 1e-6);
    EXPECT_NEAR(piece(5).right, R, 1e-6);
    EXPECT_NEAR(piece(5).top, T, 1e-6);
    EXPECT_NEAR(piece(5).bottom, B, 1e-6);
    EXPECT_NEAR(piece(2).bottom, T, 1e-6);
    EXPECT_NEAR(piece(2).right - piece(2).left, W, 1e-6);
    EXPECT_NEAR(piece(4).right, L, 1e-6);
    EXPECT_NEAR(piece(4).bottom - piece(4).top, H, 1e-6);
    EXPECT_NEAR(piece(6).left, R, 1e-6);
    EXPECT_NEAR(piece(6).bottom - piece(6).top, H, 1e-6);
    // Corners sit outside the edges.
    EXPECT_NEAR(piece(1).right, L, 1e-6);
    EXPECT_NEAR(piece(1).bottom, T, 1e-6);
    EXPECT_NEAR(piece(3).right, rightOuter, 1e-6);
    EXPECT_NEAR(piece(3).bottom, T, 1e-6);
    EXPECT_NEAR(piece(7).right, L, 1e-6);
    EXPECT_NEAR(piece(7).top, B, 1e-6);
    EXPECT_NEAR(piece(10).right, rightOuter, 1e-6);
    EXPECT_NEAR(piece(10).top, B, 1e-6);
    // Tail and bottom edge hang from the text's bottom.
    EXPECT_NEAR(piece(9).top, B, 1e-6);
    EXPECT_NEAR(piece(8).top, B, 1e-6);
    // The bottom edge fills what the tail leaves, rounded to a whole number. With W 100 and a tail
    // 20 wide it is 80: for "right" it runs from -50 to 30, where the tail starts and goes on to
    // 50.
    EXPECT_NEAR(piece(8).right - piece(8).left, std::round(W - tailWidth), 1e-6);
    for (int mirrored : {3, 6, 10}) EXPECT_LT(balloon.piece(mirrored).xScale(), 0) << mirrored;
    const std::string t = tail;
    if (t == "right") {
        EXPECT_GT(balloon.piece(9).xScale(), 0);
        EXPECT_NEAR(piece(9).right, R, 1e-6);
        EXPECT_NEAR(piece(8).left, L, 1e-6);
    } else if (t == "left") {
        EXPECT_LT(balloon.piece(9).xScale(), 0);
        // For "left" the mirrored tail ends kTailInset to the right of the text's left edge, and
        // the bottom edge is pushed against the right side instead.
        EXPECT_NEAR(piece(9).right, L + Balloon::kTailInset, 1e-6);
        EXPECT_NEAR(piece(8).right, R, 1e-6);
    } else {
        EXPECT_LT(balloon.piece(9).xScale(), 0);
        EXPECT_NEAR(piece(9).left, R - Balloon::kTailInset, 1e-6);
        EXPECT_NEAR(piece(8).left, L, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tails, BalloonLayout,
    ::testing::Values(TailCase{"Hi", "right"}, TailCase{"Hi", "left"}, TailCase{"Hi", "left_right"},
                      TailCase{"A long call from the baker about fresh bread today", "right"},
                      TailCase{"A long call from the baker about fresh bread today", "left"},
                      TailCase{"A long call from the baker about fresh bread today", "left_right"}));

TEST_F(BalloonTest, LongTextWrapsAtTheWidthAndGrowsAboutTheOrigin) {
    balloon.showText("Hi", "right");
    const double oneLine = balloon.text().contentHeight();
    const double shortTop = box(balloon.piece(2)).top;
    balloon.showText("A long call from the baker about fresh bread and cakes today", "right");
    // No options were given to initialize, so the limit here is the default width of 150.
    EXPECT_LE(balloon.text().contentWidth(), 150 + 1e-6);
    EXPECT_GT(balloon.text().contentHeight(), 1.5 * oneLine);
    // Re-laid out in place: taller both ways about the same origin.
    EXPECT_LT(box(balloon.piece(2)).top, shortTop);
    EXPECT_NEAR(box(balloon.piece(5)).top, -box(balloon.piece(5)).bottom, 1e-6);
    EXPECT_EQ(balloon.tail(), "right");
}

TEST_F(BalloonTest, TextOptionsComeFromTheCaller) {
    Balloon wide{context};
    BalloonTextOptions options;
    options.width = 250;
    options.align = plat::TextAlign::Center;
    wide.initialize(options);
    EXPECT_EQ(wide.text().options().width, 250);
    // Width and align are the fields set above; size and font must keep the values that untouched
    // options produce.
    EXPECT_EQ(wide.text().options().fontSize, 18);
    EXPECT_EQ(wide.text().options().font, globals().SeoulHangangEB);
    // The fixture's balloon has had no showText call, so it still holds the text it was
    // initialised with.
    EXPECT_EQ(balloon.text().text(), "_text");
    wide.removeAll();
}

}  // namespace
}  // namespace ov
