/*
 * Drives a scroll view with synthetic touches and a virtual clock and checks where its content
 * ends up. Positions start at zero and go negative as the content moves up or left, down to the
 * box size minus the content size: 300 - 1000 = -700 vertically. A touch on a child stays with the
 * child until the drag is long enough along a scrolling axis, then passes to the view. Coasting,
 * spring-back and timed glides need the clock to advance, so a position read right after a drag is
 * exact.
 */
#include "platform/widget/scroll_view.h"

#include "widget_fixture.h"

namespace plat::testing {
namespace {

class ScrollViewTest : public WidgetTest {
protected:
    // 400 x 300 at (100, 100), 1000 points of content, with a button at (200, 80) inside.
    std::shared_ptr<ScrollView> view(ScrollViewOptions options = {}) {
        // Overwrites the frame in the passed options, so callers can set only the other switches,
        // such as isBounceEnabled.
        options.left = 100, options.top = 100, options.width = 400, options.height = 300;
        auto v = ScrollView::create(rt, options);
        rt.stage().insert(v);
        v->setScrollHeight(1000);
        v->setScrollWidth(1200);
        inner = button(v->content(), 200, 80);
        return v;
    }
    std::shared_ptr<Button> inner;
};

// The scroll counts from the hand-over point, not from the first touch: moving from 168 to 120
// gives -48, where counting from 180 would give -60.
TEST_F(ScrollViewTest, ADragThatStartsOnAButtonCancelsItAndScrollsFromTheHandOver) {
    auto v = view();
    // Button centre on screen: (300, 180). Down by 4 points twice, then up 60.
    touch(TouchPhase::Began, 300, 180);
    touch(TouchPhase::Moved, 300, 176);
    EXPECT_EQ(v->contentPosition().y, 0) << "a move within 10 points stays with the button";
    touch(TouchPhase::Moved, 300, 168);  // 12 points: the scroll view takes over here
    EXPECT_EQ(log, (Log{"b:press", "b:began", "b:moved", "b:moved", "b:cancelled"}));
    EXPECT_FALSE(inner->isPressed());
    touch(TouchPhase::Moved, 300, 120);
    EXPECT_DOUBLE_EQ(v->contentPosition().y, -48);
    touch(TouchPhase::Ended, 300, 120);
    EXPECT_EQ(log.back(), "b:cancelled") << "no release after the hand-over";
}

// The limit holds for each axis on its own: 6 across and 9 down is about 10.8 points in a straight
// line, yet the button keeps the touch. The end point is still on the button (y 160 to 200), so it
// releases.
TEST_F(ScrollViewTest, ASmallWobbleStillReleasesTheButton) {
    auto v = view();
    touch(TouchPhase::Began, 300, 180);
    touch(TouchPhase::Moved, 306, 189);
    touch(TouchPhase::Ended, 306, 189);
    EXPECT_EQ(log, (Log{"b:press", "b:began", "b:moved", "b:release", "b:ended"}));
    EXPECT_EQ(v->contentPosition().y, 0);
}

TEST_F(ScrollViewTest, OnlyADragAlongAScrollingAxisHandsTheTouchOver) {
    ScrollViewOptions options;
    options.horizontalScrollDisabled = true;
    auto v = view(options);
    // Five moves of 12 points sideways, but that axis is disabled and 2 points down stay under the
    // limit. The touch ends at x 360, past the button's right edge at 350, so the single cancel is
    // the button's own.
    drag(300, 180, 360, 182);
    EXPECT_EQ(log.back(), "b:cancelled") << "lifted off the button, but never handed over";
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:cancelled"), 1);
    EXPECT_EQ(v->contentPosition().x, 0);
    EXPECT_EQ(v->contentPosition().y, 0);
}

TEST_F(ScrollViewTest, HorizontalViewScrollsSidewaysOnly) {
    ScrollViewOptions options;
    options.verticalScrollDisabled = true;
    auto v = view(options);
    drag(450, 350, 250, 300);  // on the background, left and up
    EXPECT_DOUBLE_EQ(v->contentPosition().x, -200);
    EXPECT_EQ(v->contentPosition().y, 0);
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtTheEnds) {
    ScrollViewOptions options;
    options.isBounceEnabled = false;
    auto v = view(options);
    drag(300, 350, 300, 380, 3, false);
    EXPECT_EQ(v->contentPosition().y, 0) << "no pulling past the start";
    touch(TouchPhase::Ended, 300, 380);
    v->scrollToPosition({.x = {}, .y = -650, .time = 0, .onComplete = {}});
    // From -650 the 230 points up would reach -880; the position is held at -700.
    drag(300, 380, 300, 150, 3, false);
    EXPECT_EQ(v->contentPosition().y, -700) << "the end is 1000 - 300";
    touch(TouchPhase::Ended, 300, 150);
}

TEST_F(ScrollViewTest, WithBounceAnOverscrollFollowsAtHalfRateAndSpringsBack) {
    auto v = view();
    // 100 points past the start at half rate give 50. The touch stays down so that the spring-back
    // cannot start before the check.
    drag(450, 200, 450, 300, 4, false);
    EXPECT_DOUBLE_EQ(v->contentPosition().y, 50);
    touch(TouchPhase::Ended, 450, 300);
    rt.app().advanceMs(150);
    EXPECT_GT(v->contentPosition().y, 0);
    EXPECT_LT(v->contentPosition().y, 50);
    rt.app().advanceMs(300);
    EXPECT_EQ(v->contentPosition().y, 0);
}

TEST_F(ScrollViewTest, AFlickCoastsOnAfterTheLiftAndStaysInside) {
    auto v = view();
    drag(300, 380, 300, 180, 4);  // 200 points in 4 frames
    double atLift = v->contentPosition().y;
    EXPECT_DOUBLE_EQ(atLift, -200);
    rt.app().advanceFrames(5);
    EXPECT_LT(v->contentPosition().y, atLift - 20);
    rt.app().advanceMs(5000);
    EXPECT_GE(v->contentPosition().y, -700);
    double rest = v->contentPosition().y;
    rt.app().advanceFrames(10);
    EXPECT_EQ(v->contentPosition().y, rest) << "it comes to rest";
}

TEST_F(ScrollViewTest, ScrollToPositionGlidesOverItsTimeAndCallsOnCompleteOnce) {
    auto v = view();
    int completed = 0;
    v->scrollToPosition({.x = {}, .y = -400, .time = 400, .onComplete = [&] { ++completed; }});
    rt.app().advanceMs(200);
    EXPECT_LT(v->contentPosition().y, -200) << "eases out: past halfway at half time";
    EXPECT_GT(v->contentPosition().y, -400);
    rt.app().advanceMs(250);
    EXPECT_EQ(v->contentPosition().y, -400);
    EXPECT_EQ(completed, 1);
    rt.app().advanceMs(500);
    EXPECT_EQ(completed, 1);

    v->scrollToPosition({.x = {}, .y = 0, .time = 0, .onComplete = [&] { ++completed; }});
    EXPECT_EQ(v->contentPosition().y, 0) << "time 0 moves at once";
    EXPECT_EQ(completed, 2);
}

TEST_F(ScrollViewTest, AViewDragsAndGlidesOnItsOwnRuntimeWhileAnotherIsInstalled) {
    auto v = view();
    TestRuntime other;  // installed over rt from here on
    drag(450, 380, 450, 280, 4);  // on the background
    EXPECT_DOUBLE_EQ(v->contentPosition().y, -100);
    // The drag was lifted at speed, so landing exactly on -400 also shows that no coasting is
    // added to the glide.
    v->scrollToPosition({.x = {}, .y = -400, .time = 400, .onComplete = {}});
    rt.app().advanceMs(450);
    EXPECT_EQ(v->contentPosition().y, -400) << "the glide runs on the loop of the view's runtime";
}

TEST(ScrollViewLifetime, AViewStillGlidingWhenItsRuntimeEndsLeavesTheEndedLoopAlone) {
    std::shared_ptr<ScrollView> v;
    {
        // Only 100 of the 400 ms pass before the runtime is destroyed with this block, so v,
        // declared outside, still has its glide under way.
        TestRuntime runtime;
        v = ScrollView::create(runtime, {});
        v->setScrollHeight(1000);
        v->scrollToPosition({.x = {}, .y = -400, .time = 400, .onComplete = {}});
        runtime.app().advanceMs(100);
    }
    v.reset();  // reaching the ended loop here would be a use after free
}

TEST_F(ScrollViewTest, ChildrenScrolledOutOfTheBoxTakeNoTouches) {
    auto v = view();
    // Moves the button's centre from 180 to 30, so it covers y 10 to 50 while the box begins at
    // 100.
    v->scrollToPosition({.x = {}, .y = -150, .time = 0, .onComplete = {}});
    touch(TouchPhase::Began, 300, 30);  // where the button now is, above the box
    touch(TouchPhase::Ended, 300, 30);
    EXPECT_TRUE(log.empty());
}

TEST_F(ScrollViewTest, TakeFocusCancelsAPlainTouchListenerToo) {
    auto v = view();
    auto box = make<Rect>(80, 80);
    box->setPosition(100, 250);
    v->insert(box);
    // Logs before it calls takeFocus, which is why box:moved precedes box:cancelled. The first of
    // the four moves is already 25 points, so the touch is given away at once and the other 75
    // points scroll the view.
    box->addTouchListener([&](const TouchEvent& e) {
        log.push_back(std::string("box:") + touchPhaseName(e.phase));
        if (e.phase == TouchPhase::Began) rt.input().setFocus(box, e.id);
        if (e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > 10) v->takeFocus(e);
        return true;
    });
    drag(200, 350, 200, 250, 4);
    EXPECT_EQ(log, (Log{"box:began", "box:moved", "box:cancelled"}));
    EXPECT_LT(v->contentPosition().y, -40);
}

TEST_F(ScrollViewTest, ScrollHeightDefaultsToTheInsertedChildren) {
    ScrollViewOptions options;
    options.width = 400, options.height = 300;
    auto v = ScrollView::create(rt, options);
    rt.stage().insert(v);
    auto tall = make<Rect>(400, 900);
    // With its anchor at the top left corner the rect covers 0 to 900, all of it below the
    // content's start.
    tall->setAnchor(0, 0);
    v->insert(tall);
    EXPECT_EQ(v->scrollHeight(), 900);
    v->setScrollHeight(500);
    EXPECT_EQ(v->scrollHeight(), 500);
}

}  // namespace
}  // namespace plat::testing
