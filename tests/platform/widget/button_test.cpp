/*
 * Sends touch sequences to buttons and compares the callbacks, logged as text, with the exact
 * order expected. A touch that begins on an enabled button stays with it: moves are reported
 * wherever they go, and the lift ends in a release on the button or a cancel elsewhere. Being
 * pressed and showing the pressed frame are separate states, so sliding off changes the picture
 * but not the press.
 */
#include "widget_fixture.h"

namespace plat::testing {
namespace {

class ButtonTest : public WidgetTest {};

// Child 0 is the normal frame and child 1 the pressed one. The button must have both, so the test
// with a missing frame cannot use this.
bool showsPressed(const Button& b) { return b.child(1)->isVisible() && !b.child(0)->isVisible(); }

TEST_F(ButtonTest, PressAndReleaseOnTheButtonCallEveryCallbackInOrder) {
    auto b = button(rt.stage(), 200, 100);
    EXPECT_EQ(b->id(), "b");
    touch(TouchPhase::Began, 210, 105);
    EXPECT_TRUE(showsPressed(*b));
    touch(TouchPhase::Moved, 220, 110);
    touch(TouchPhase::Ended, 220, 110);
    EXPECT_FALSE(showsPressed(*b));
    // Press comes before began and release before ended, so the first and last touches log two
    // entries each and the move one.
    EXPECT_EQ(log, (Log{"b:press", "b:began", "b:moved", "b:release", "b:ended"}));
}

TEST_F(ButtonTest, MovingOffKeepsThePressAndALiftElsewhereIsNoRelease) {
    auto b = button(rt.stage(), 200, 100);
    touch(TouchPhase::Began, 200, 100);
    touch(TouchPhase::Moved, 400, 300);  // off the button: normal frame, press kept
    EXPECT_FALSE(showsPressed(*b));
    EXPECT_TRUE(b->isPressed());
    touch(TouchPhase::Moved, 205, 100);  // back on
    EXPECT_TRUE(showsPressed(*b));
    touch(TouchPhase::Moved, 400, 300);
    touch(TouchPhase::Ended, 400, 300);
    // All three moves are logged, on the button or off it, but the lift outside gives one
    // cancelled in place of release and ended.
    EXPECT_EQ(log, (Log{"b:press", "b:began", "b:moved", "b:moved", "b:moved", "b:cancelled"}));
    EXPECT_FALSE(b->isPressed());
}

TEST_F(ButtonTest, PressedButtonKeepsTheTouchWhenItMovesOverAnother) {
    auto a = button(rt.stage(), 200, 100, "a");
    auto other = button(rt.stage(), 200, 300, "o");
    touch(TouchPhase::Began, 200, 100);
    touch(TouchPhase::Moved, 200, 300);
    touch(TouchPhase::Ended, 200, 300);
    // The second button logs nothing, although the touch moves onto it and is lifted there.
    EXPECT_EQ(log, (Log{"a:press", "a:began", "a:moved", "a:cancelled"}));
}

TEST_F(ButtonTest, DisabledButtonCallsNothingAndLetsTheTouchThrough) {
    auto behind = make<Rect>(960, 640);
    behind->setAnchor(0, 0);
    rt.stage().insert(behind);
    // Logs into the same list as the button, so the order shows who got each touch. Once the
    // button is enabled again, no entry from behind appears.
    behind->addTouchListener([this](const TouchEvent& e) {
        log.push_back(std::string("behind:") + touchPhaseName(e.phase));
        return true;
    });
    auto b = button(rt.stage(), 200, 100);
    b->setEnabled(false);
    touch(TouchPhase::Began, 200, 100);
    touch(TouchPhase::Ended, 200, 100);
    EXPECT_EQ(log, (Log{"behind:began", "behind:ended"}));

    log.clear();
    b->setEnabled(true);
    touch(TouchPhase::Began, 200, 100);
    b->setEnabled(false);  // disabled during the press: the press ends as cancelled
    touch(TouchPhase::Ended, 200, 100);
    EXPECT_EQ(log, (Log{"b:press", "b:began", "b:cancelled"}));
    EXPECT_FALSE(showsPressed(*b));
}

TEST_F(ButtonTest, AFrameTheSheetLacksLeavesThatStateWithoutAnImage) {
    ButtonOptions options;
    options.sheet = sheet;
    options.defaultFrame = "btn_out";
    options.overFrame = "no_such_frame";
    auto b = Button::create(std::move(options));
    rt.stage().insert(b);
    b->setPosition(100, 100);
    // The missing frame adds no child, so the one child here is the normal image.
    EXPECT_EQ(b->numChildren(), 1);
    touch(TouchPhase::Began, 100, 100);
    EXPECT_TRUE(b->child(0)->isVisible()) << "without a pressed frame the normal one stays";
    EXPECT_TRUE(b->isPressed());
}

TEST_F(ButtonTest, ACallbackThatRemovesTheButtonIsSafe) {
    ButtonOptions options;
    options.sheet = sheet;
    options.defaultFrame = "btn_out";
    std::shared_ptr<Button> b;
    // Takes the button off the stage and then drops the test's own reference, both while the
    // button is still inside its release call. The lambda holds b by reference, so it can be
    // written before b is assigned.
    options.onRelease = [&](const ButtonEvent&) {
        b->removeSelf();
        b.reset();
    };
    b = Button::create(std::move(options));
    b->setPosition(100, 100);
    // Counted before the insert, so the same number at the end means that the button has left the
    // stage.
    int before = rt.stage().numChildren();
    rt.stage().insert(b);
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(rt.stage().numChildren(), before);
}

}  // namespace
}  // namespace plat::testing
