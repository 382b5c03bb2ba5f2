/*
 * Checks the overlay that covers the screen while calls run. show and showEquipConnecting each
 * count a call and bring the overlay to the front, and hide ends one; the overlay goes away with
 * the last. The equipment look has a minimum time on screen, so for it ing() and visibility can
 * differ: the call is over while the picture stays. The tests drive the runtime's clock by hand to
 * look at both sides of that limit.
 */
#include "core/ui/comm.h"
#include "core/globals.h"
#include "core/scenery/powerupanimation.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

class CommTest : public testing::UiTest {
protected:
    void SetUp() override { comm.initialize(); }
    bool shown() const { return comm.display_obj()->isVisible(); }
    Comm comm{context, powerUpAnimation};
};

TEST_F(CommTest, BuiltHidden) {
    EXPECT_FALSE(shown());
    EXPECT_FALSE(comm.ing());
    EXPECT_DOUBLE_EQ(comm.blackBg()->alpha(), 0.1);
    EXPECT_EQ(comm.icon()->numFrames(), 9);
}

TEST_F(CommTest, ShowThenHideIsImmediateAndPausesTheSpinner) {
    comm.show();
    EXPECT_TRUE(shown());
    EXPECT_TRUE(comm.ing());
    EXPECT_TRUE(comm.normalConnecting()->isVisible());
    EXPECT_FALSE(comm.equipConnecting()->isVisible());
    // Long enough for the spinner to leave its first frame, so the check after hide can tell a
    // pause from a reset.
    runtime.app().advanceMs(250);
    int frame = comm.icon()->frame();
    EXPECT_GT(frame, 1);
    comm.hide();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(comm.ing());
    EXPECT_FALSE(comm.icon()->isPlaying());
    EXPECT_EQ(comm.icon()->frame(), frame);  // paused, not reset
}

TEST_F(CommTest, TheEquipmentLookStaysAtLeastASecond) {
    comm.showEquipConnecting();
    EXPECT_DOUBLE_EQ(comm.blackBg()->alpha(), 0.8);
    runtime.app().advanceMs(300);
    comm.hide();
    EXPECT_FALSE(comm.ing());  // the back key works again at once
    EXPECT_TRUE(shown());
    // 300 + 650 = 950 ms since the show, just inside the second; the next 100 ms make it 1050 and
    // the overlay closes.
    runtime.app().advanceMs(650);
    EXPECT_TRUE(shown());
    runtime.app().advanceMs(100);
    EXPECT_FALSE(shown());
}

TEST_F(CommTest, ASlowReplyHidesTheEquipmentLookAtOnce) {
    comm.showEquipConnecting();
    runtime.app().advanceMs(2000);
    EXPECT_TRUE(shown());
    // The minimum second is already over at 2000 ms, so there is nothing left to wait for.
    comm.hide();
    EXPECT_FALSE(shown());
}

// The first show is at 0 ms and the second at 600, so the overlay may not close before 1600. It is
// checked at 1300, after the first one's limit of 1000, and at 1650. A close left over from the
// first hide must not end the second show early.
TEST_F(CommTest, TwoQuickUpgradesEachGetTheirSecond) {
    comm.showEquipConnecting();
    runtime.app().advanceMs(200);
    comm.hide();
    runtime.app().advanceMs(400);
    comm.showEquipConnecting();  // 600 ms after the first
    runtime.app().advanceMs(200);
    comm.hide();
    runtime.app().advanceMs(500);  // past the first one's second
    EXPECT_TRUE(shown());
    runtime.app().advanceMs(350);
    EXPECT_FALSE(shown());
}

TEST_F(CommTest, OverlappingCallsKeepTheOverlayUntilTheLastEnds) {
    comm.show();
    comm.show();
    comm.hide();
    EXPECT_TRUE(comm.ing());
    EXPECT_TRUE(shown());
    comm.hide();
    EXPECT_FALSE(comm.ing());
    EXPECT_FALSE(shown());
    comm.hide();  // an extra hide is harmless
    EXPECT_EQ(comm.callsRunning(), 0);
}

// One hideAll ends both calls and also skips the equipment look's minimum second.
TEST_F(CommTest, HideAllEndsEveryCall) {
    comm.show();
    comm.showEquipConnecting();
    comm.hideAll();
    EXPECT_FALSE(comm.ing());
    EXPECT_FALSE(shown());
}

TEST_F(CommTest, EachShowComesToTheFrontOfTheStage) {
    auto later = std::make_shared<plat::Group>();
    runtime.stage().insert(later);  // a popup shown after the overlay was built
    comm.show();
    EXPECT_EQ(runtime.stage().children().back(), comm.display_obj());
    comm.hide();
    comm.showEquipConnecting();
    EXPECT_EQ(runtime.stage().children().back(), comm.display_obj());
}

TEST_F(CommTest, TouchesBelowDoNothingWhileShown) {
    int reached = 0;
    auto below = std::make_shared<plat::Rect>(960, 640);
    below->setPosition(480, 320);
    below->addTouchListener([&](const plat::TouchEvent&) { return ++reached, true; });
    // Inserted at index 0, so it lies beneath the overlay. It covers 960 by 640 around its centre,
    // which includes the touched point (10, 10).
    runtime.stage().insert(0, below);
    comm.show();
    runtime.input().touch(plat::TouchPhase::Began, 10, 10);
    // The overlay must stop the touch, since the rectangle under it would otherwise count it.
    EXPECT_EQ(reached, 0);
    comm.hide();
    runtime.input().touch(plat::TouchPhase::Began, 10, 10);
    EXPECT_EQ(reached, 1);
}

}  // namespace
}  // namespace ov

namespace ov {
namespace {

TEST_F(CommTest, TheEquipmentLookPlaysThePowerUpOnceAndStopsItOnClose) {
    comm.showEquipConnecting();
    EXPECT_TRUE(comm.animation()->isPlaying());
    EXPECT_TRUE(comm.animation()->display_obj()->isShownOnStage());
    EXPECT_DOUBLE_EQ(comm.animation()->display_obj()->x(), 480);
    // Hidden at once, the overlay still stays for its second; the animation has to be stopped when
    // that delayed close comes.
    comm.hide();
    runtime.app().advanceMs(1000);
    EXPECT_FALSE(comm.animation()->isPlaying());
}

}  // namespace
}  // namespace ov
