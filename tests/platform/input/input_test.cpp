// Touch dispatch: hit order, consumption, focus, taps and the global listener.
#include <gtest/gtest.h>

#include "platform/display/container.h"
#include "platform/display/rect.h"
#include "platform/input/input.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// A root group, the input that dispatches into it, and a log of "name:phase" entries in the order
// the listeners ran. The listeners capture this, so a Stage must not be copied or moved once it
// has any.
struct Stage {
    std::shared_ptr<Group> root = make<Group>();
    // Built from root, which therefore has to be declared above it: members are initialised in
    // declaration order.
    Input input{root};
    std::vector<std::string> log;

    // Adds a rect centred on (x, y) to parent, or to the root when none is given. Later insertions
    // lie in front of earlier ones, so the order of these calls sets the hit order.
    std::shared_ptr<Rect> rect(const std::string& name, double x, double y, double w, double h, bool consume,
                               Group* parent = nullptr) {
        auto r = make<Rect>(w, h);
        r->setPosition(x, y);
        (parent ? *parent : *root).insert(r);
        listen(r, name, consume);
        return r;
    }
    // The listener logs first and then returns consume, which decides whether the touch goes on to
    // what lies behind.
    void listen(const std::shared_ptr<DisplayObject>& node, const std::string& name, bool consume) {
        node->addTouchListener([this, name, consume](const TouchEvent& e) {
            log.push_back(name + ":" + touchPhaseName(e.phase));
            return consume;
        });
    }
};

TEST(Input, FrontmostFirstUntilOneConsumes) {
    Stage s;
    s.rect("back", 100, 100, 100, 100, true);
    s.rect("middle", 100, 100, 100, 100, false);
    s.rect("front", 100, 100, 100, 100, false);
    s.rect("elsewhere", 400, 400, 10, 10, true);
    // The point lies inside the three stacked rects, which span 50..150 both ways, but outside
    // "elsewhere". The call returns true because "back" consumed the touch in the end.
    EXPECT_TRUE(s.input.touch(TouchPhase::Began, 110, 90));
    EXPECT_EQ(s.log, (std::vector<std::string>{"front:began", "middle:began", "back:began"}));
}

TEST(Input, WhatNoObjectTakesGoesToTheGlobalListeners) {
    Stage s;
    s.rect("passive", 100, 100, 100, 100, false);
    std::vector<std::string> global;
    s.input.addGlobalTouchListener([&](const TouchEvent& e) {
        global.push_back(touchPhaseName(e.phase));
        return false;
    });
    s.input.touch(TouchPhase::Began, 100, 100);
    s.input.touch(TouchPhase::Ended, 100, 100);
    // Inserted in front and consuming, it ends the dispatch before the global listener, so the
    // last began adds nothing to global.
    s.rect("taker", 100, 100, 100, 100, true);
    s.input.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(global, (std::vector<std::string>{"began", "ended"}));
}

TEST(Input, VisibilityAlphaAndOptOutDecideWhatIsHit) {
    Stage s;
    auto bottom = s.rect("bottom", 100, 100, 50, 50, true);
    auto clear = s.rect("clear", 100, 100, 50, 50, true);
    clear->setAlpha(0);
    EXPECT_TRUE(s.input.touch(TouchPhase::Began, 100, 100));
    EXPECT_EQ(s.log.back(), "clear:began");  // alpha 0 still takes touches
    // Ends this touch, so that the next began starts a new one.
    s.input.touch(TouchPhase::Cancelled, 100, 100);

    clear->setHitTestable(false);
    s.input.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(s.log.back(), "bottom:began");
    s.input.touch(TouchPhase::Cancelled, 100, 100);

    // "hidden" would be the frontmost hit at this point. Hiding its parent is enough to take it
    // out, though its own visibility was not changed.
    auto group = make<Group>();
    s.root->insert(group);
    s.rect("hidden", 100, 100, 50, 50, true, group.get());
    group->setVisible(false);
    s.input.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(s.log.back(), "bottom:began");
}

TEST(Input, RotatedScaledAndClippedObjectsAreHitWhereTheyShow) {
    Stage s;
    auto bar = s.rect("bar", 200, 200, 100, 10, true);
    bar->setRotation(90);  // now 10 wide, 100 tall
    // Without the rotation the bar would span 150..250 across and this point would hit. Turned, it
    // spans 195..205 across and 150..250 down, so only the next point is on it.
    EXPECT_FALSE(s.input.touch(TouchPhase::Began, 240, 200));
    EXPECT_TRUE(s.input.touch(TouchPhase::Began, 200, 240));
    s.input.touch(TouchPhase::Cancelled, 200, 240);

    auto box = make<Container>(20, 20);
    box->setPosition(500, 500);
    s.root->insert(box);
    s.rect("inside", 0, 0, 200, 200, true, box.get());
    // The child reaches from 400 to 600, but the container shows just 490..510, and hits follow
    // what is shown.
    EXPECT_FALSE(s.input.touch(TouchPhase::Began, 550, 500));  // on the child, outside the clip
    EXPECT_TRUE(s.input.touch(TouchPhase::Began, 505, 505));
}

TEST(Input, AnImageMaskLimitsWhereItsObjectIsHit) {
    TempFolder folder;
    // 20 x 20 mask: white on the left half, black on the right.
    std::vector<std::uint8_t> pixels(20 * 20 * 4, 0);
    for (int y = 0; y < 20; ++y) {
        // Four bytes per pixel in rows of 20, so pixel (x, y) starts at (y * 20 + x) * 4. Columns
        // 10 to 19 keep zeros in all four bytes.
        for (int x = 0; x < 10; ++x) std::fill_n(&pixels[(y * 20 + x) * 4], 4, 255);
    }
    std::string mask = folder.path() + "/mask.png";
    writePng(mask, pixels, 20, 20);
    Stage s;
    s.rect("under", 100, 100, 100, 100, true);
    auto masked = s.rect("masked", 100, 100, 100, 100, true);
    // Scaled by 2, the mask covers 80..120 around (100, 100), with its white half at x 80..100. So
    // x = 90 hits, x = 110 falls on black, and y = 130 is outside the mask though still inside the
    // rect, which reaches 150. Both misses pass through to "under".
    masked->setMask(Mask{mask, 0, 0, 2, 2, 0});  // 40 x 40 around the centre
    s.input.touch(TouchPhase::Began, 90, 100);
    EXPECT_EQ(s.log.back(), "masked:began");
    s.input.touch(TouchPhase::Cancelled, 90, 100);
    s.input.touch(TouchPhase::Began, 110, 100);  // black half
    EXPECT_EQ(s.log.back(), "under:began");
    s.input.touch(TouchPhase::Cancelled, 110, 100);
    s.input.touch(TouchPhase::Began, 100, 130);  // beyond the mask image
    EXPECT_EQ(s.log.back(), "under:began");
}

TEST(Input, GroupsHearTouchesOnTheirChildrenAfterThem) {
    Stage s;
    auto group = make<Group>();
    s.root->insert(group);
    // Neither the child nor the group consumes, so the touch climbs from the child to its parent
    // and the log shows the order.
    s.listen(group, "group", false);
    s.rect("child", 100, 100, 50, 50, false, group.get());
    s.input.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(s.log, (std::vector<std::string>{"child:began", "group:began"}));
    s.input.touch(TouchPhase::Cancelled, 100, 100);
    s.log.clear();
    s.input.touch(TouchPhase::Began, 300, 300);  // group has no area of its own
    EXPECT_TRUE(s.log.empty());
}

TEST(Input, FocusSendsEveryLaterPhaseToOneObjectUntilTheTouchEnds) {
    Stage s;
    auto button = s.rect("button", 100, 100, 50, 50, false);
    auto other = s.rect("other", 300, 300, 50, 50, true);
    // A second listener on the same object: the one from rect() logs and returns false, then this
    // one takes the focus for the touch's id during began.
    button->addTouchListener([&](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) s.input.setFocus(button->self(), e.id);
        return true;
    });
    s.input.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(s.input.focus(), button.get());
    // This point is over "other", which would consume the touch; focus overrides the hit test, so
    // the button hears it instead.
    s.input.touch(TouchPhase::Moved, 300, 300);
    s.input.touch(TouchPhase::Ended, 300, 300);
    EXPECT_EQ(s.log, (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
    // The ended phase has released the focus, and the next touch is hit-tested again.
    EXPECT_EQ(s.input.focus(), nullptr);
    s.input.touch(TouchPhase::Began, 300, 300);
    EXPECT_EQ(s.log.back(), "other:began");
}

TEST(Input, AFocusedObjectThatLeavesTheStageGivesTheTouchBack) {
    Stage s;
    auto under = s.rect("under", 100, 100, 50, 50, true);
    auto popup = s.rect("popup", 100, 100, 50, 50, true);
    s.input.touch(TouchPhase::Began, 100, 100);
    // No touch id is given here, unlike in the test above, and the focus is set between two events
    // rather than inside a listener.
    s.input.setFocus(popup);
    popup->removeSelf();
    // With the focused popup gone, the move is hit-tested as usual and finds the rect that lay
    // beneath it. The touch is not lost.
    s.input.touch(TouchPhase::Moved, 101, 100);
    EXPECT_EQ(s.log.back(), "under:moved");
}

TEST(Input, TapsFollowShortTouchesOnly) {
    Stage s;
    auto target = s.rect("target", 100, 100, 50, 50, false);
    int taps = 0;
    target->addTapListener([&](const TapEvent& e) {
        EXPECT_EQ(e.target, target.get());
        ++taps;
        return true;
    });
    s.input.touch(TouchPhase::Began, 100, 100);
    // The finger lifts 5 units from where it went down (4 across, 3 down), which still counts as a
    // tap.
    s.input.touch(TouchPhase::Ended, 104, 103);
    EXPECT_EQ(taps, 1);
    s.input.touch(TouchPhase::Began, 100, 100);
    s.input.touch(TouchPhase::Moved, 120, 100);
    // Having moved 20 units, the touch is a drag and gives no tap.
    s.input.touch(TouchPhase::Ended, 120, 100);
    EXPECT_EQ(taps, 1);
    s.input.touch(TouchPhase::Began, 100, 100);
    // A cancelled touch gives no tap either, even without any movement.
    s.input.touch(TouchPhase::Cancelled, 100, 100);
    EXPECT_EQ(taps, 1);
}

TEST(Input, MultitouchOffIgnoresASecondFinger) {
    Stage s;
    s.rect("pad", 100, 100, 200, 200, true);
    s.input.touch(TouchPhase::Began, 100, 100, 1);
    // Finger 1 is still down, so finger 2 is turned away even though it is over the pad, and so is
    // its ended phase.
    EXPECT_FALSE(s.input.touch(TouchPhase::Began, 120, 100, 2));
    EXPECT_FALSE(s.input.touch(TouchPhase::Ended, 120, 100, 2));
    s.input.setMultitouch(true);
    // Finger 1 has not lifted, so this began is accepted purely because multitouch is on. The two
    // log entries are this one and finger 1's; the refused one left no trace.
    EXPECT_TRUE(s.input.touch(TouchPhase::Began, 120, 100, 2));
    EXPECT_EQ(s.log, (std::vector<std::string>{"pad:began", "pad:began"}));
}

TEST(Input, AListenerMayRemoveItsObject) {
    Stage s;
    auto once = s.rect("once", 100, 100, 50, 50, false);
    // The listener drops both the stage's reference and the test's own, while it is itself stored
    // on that object. Dispatch has to keep the object alive until the listener returns, and must
    // still report the touch as consumed.
    once->addTouchListener([&](const TouchEvent&) {
        once->removeSelf();
        once.reset();
        return true;
    });
    EXPECT_TRUE(s.input.touch(TouchPhase::Began, 100, 100));
    EXPECT_EQ(s.root->numChildren(), 0);
}

}  // namespace
}  // namespace plat
