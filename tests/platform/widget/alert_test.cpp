/*
 * Drives alerts with simulated touches and checks what their listeners hear. An alert keeps
 * touches and keys from everything below it until a button press or a cancel closes it, and either
 * one sends its listener an event. The fixture collects these events, and a press is a Began and
 * an Ended at one point, usually a button centre obtained from the service.
 */
#include "platform/widget/alert.h"

#include "widget_fixture.h"

namespace plat::testing {
namespace {

class AlertTest : public WidgetTest {
protected:
    void press(Point p) {
        touch(TouchPhase::Began, p.x, p.y);
        touch(TouchPhase::Ended, p.x, p.y);
    }
    AlertService alerts{rt};
    std::vector<AlertEvent> heard;
    AlertListener listener = [this](const AlertEvent& e) { heard.push_back(e); };
};

TEST_F(AlertTest, TheListenerGetsTheOneBasedIndexOfTheButtonPressed) {
    alerts.show("Network error", "Check the network.", {"Retry", "Quit", "Help"}, listener);
    EXPECT_EQ(alerts.topTitle(), "Network error");
    press(alerts.buttonCentre(2));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].action, AlertEvent::Action::Clicked);
    EXPECT_EQ(heard[0].index, 2);
    EXPECT_EQ(alerts.count(), 0);

    // The free function finds the fixture's service without being handed it; the last test shows
    // that it throws when there is none.
    showAlert("error", "server text", {}, listener);  // no buttons: one "OK"
    press(alerts.buttonCentre(1));
    EXPECT_EQ(heard.back().index, 1);
}

// A stack trace of fifty lines, a title of a whole paragraph: the panel is cut
// to the screen and its buttons can still be pressed.
TEST_F(AlertTest, AnyTextFitsTheScreenAndTheButtonsStayReachable) {
    std::string trace;
    for (int i = 0; i < 50; ++i) trace += "  ov::SomeModule::someFunction(plat::Json const&) const\n";
    const std::string title(2000, 'x');
    for (std::size_t buttons : {1u, 3u}) {
        alerts.show(title, trace, std::vector<std::string>(buttons, "OK"), listener);
        for (std::size_t i = 1; i <= buttons; ++i) {
            const Point centre = alerts.buttonCentre(static_cast<int>(i));
            EXPECT_GT(centre.y, 0);
            EXPECT_LT(centre.y, 640) << buttons << " buttons";
        }
        // Pressing the last button also closes the alert, so the next round starts without one.
        press(alerts.buttonCentre(static_cast<int>(buttons)));
        EXPECT_EQ(heard.back().index, static_cast<int>(buttons));
    }
}

TEST_F(AlertTest, NothingBelowTakesTouchesOrKeysWhileItIsUp) {
    auto below = make<Rect>(960, 640);
    below->setAnchor(0, 0);
    rt.stage().insert(below);
    int touches = 0, keys = 0;
    // The comma expression counts the call and then returns true, so an event that got this far
    // would be claimed here.
    below->addTouchListener([&](const TouchEvent&) { return ++touches, true; });
    rt.app().addKeyListener([&](const KeyEvent&) { return ++keys, true; });

    alerts.show("Title", "Text", {"OK"}, listener);
    press({20, 20});
    // True with a key count of 0 means that the alert itself took the key.
    EXPECT_TRUE(rt.app().deliverRawKey("escape", KeyPhase::Up));
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(alerts.count(), 1) << "the back key does not close an alert";

    press(alerts.buttonCentre(1));
    press({20, 20});
    rt.app().deliverRawKey("escape", KeyPhase::Up);
    // One press makes two touches, Began and Ended, while the key sent was a single Up.
    EXPECT_EQ(touches, 2);
    EXPECT_EQ(keys, 1);
}

TEST_F(AlertTest, StaysAboveWhatIsBroughtToTheFrontLater) {
    alerts.show("Title", "Text", {"OK"}, listener);
    auto overlay = make<Group>();
    rt.stage().insert(overlay);
    // The order is checked after a frame, so the alert has until then to get back above the
    // overlay.
    rt.app().advanceFrames(1);
    EXPECT_NE(rt.stage().child(rt.stage().numChildren() - 1), overlay);
}

TEST_F(AlertTest, AListenerCanShowTheNextAlert) {
    // The second alert is shown from inside the first one's callback, while the service is still
    // dealing with the press. A count of 1 shows that the first has gone and the second was not
    // closed along with it.
    alerts.show("First", "", {"Again"}, [&](const AlertEvent&) { alerts.show("Second", "", {"OK"}, listener); });
    press(alerts.buttonCentre(1));
    EXPECT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.topTitle(), "Second");
}

TEST_F(AlertTest, CancelClosesWithActionCancelledAndIndexZero) {
    AlertId first = alerts.show("A", "", {"OK"}, listener);
    alerts.show("B", "", {"OK"}, listener);
    // Cancelling goes by id, not by position: A closes although B was shown after it.
    alerts.cancel(first);
    alerts.cancel(first);  // already gone: nothing
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].action, AlertEvent::Action::Cancelled);
    EXPECT_EQ(heard[0].index, 0);
    EXPECT_EQ(alerts.topTitle(), "B");
}

TEST(AlertService, ShowAlertWithoutAServiceIsAnError) {
    // Uses a bare runtime, because the fixture's alerts member would supply the service whose
    // absence is tested.
    TestRuntime rt;
    EXPECT_THROW(showAlert("t", "m", {}), ScriptError);
}

}  // namespace
}  // namespace plat::testing
