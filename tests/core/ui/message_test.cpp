/*
 * Checks the speech box that steps through a list of texts by taps and then calls nextFunc once. A
 * request carries the texts, width, position, look and callback; show lays out the bubble pieces
 * around the first text and starts the blinking arrow. Taps go through the runtime's input, and
 * time moves only when a test advances it, so the order of show, frame and tap matters.
 */
#include <cmath>

#include "core/ui/message.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

class MessageTest : public testing::UiTest {
protected:
    void SetUp() override { box.initialize(); }
    // A press and a release at one point, then one frame so that the box can act on them before
    // the test reads its text.
    void tap() {
        runtime.input().touch(plat::TouchPhase::Began, 100, 600);
        runtime.input().touch(plat::TouchPhase::Ended, 100, 600);
        runtime.app().advanceFrames(1);
    }
    MessageRequest request(std::vector<std::string> texts) {
        MessageRequest r;
        r.text = std::move(texts);
        r.width = 300;
        r.x = 480;
        r.y = 300;
        // Counts calls, so the tests can tell a callback that ran twice from one that ran once.
        r.nextFunc = [this] { ++nexts; };
        return r;
    }
    Message box{context};
    int nexts = 0;
};

TEST_F(MessageTest, AListShowsOnePerTapAndCallsNextOnceAfterTheLast) {
    box.show(request({"one", "two", "three"}));
    // One frame passes between show and the first tap, because a touch still under way when the
    // box opens must not count as a tap.
    runtime.app().advanceFrames(1);
    EXPECT_EQ(box.messageText()->text(), "one");
    tap();
    EXPECT_EQ(box.messageText()->text(), "two");
    tap();
    EXPECT_EQ(box.messageText()->text(), "three");
    EXPECT_EQ(nexts, 0);
    tap();
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(box.display_obj()->isVisible());
    // The box is closed by now, so a further tap must not call nextFunc again.
    tap();
    EXPECT_EQ(nexts, 1);
}

TEST_F(MessageTest, TheTouchThatOpenedTheBoxDoesNotSkipTheFirstText) {
    runtime.input().touch(plat::TouchPhase::Began, 100, 600);
    box.show(request({"one", "two"}));
    // This release belongs to the press made before show, so the first text has to stay.
    runtime.input().touch(plat::TouchPhase::Ended, 100, 600);
    runtime.app().advanceFrames(1);
    EXPECT_EQ(box.messageText()->text(), "one");
}

TEST_F(MessageTest, TheBubbleIsSizedToTheTextAndGrowsUpForAName) {
    box.show(request({"A line of speech"}));
    const double w = box.messageText()->contentWidth(), h = box.messageText()->contentHeight();
    auto& centre = *box.piece(5);
    const double pw = 20, ph = 20;  // the descriptor's piece size
    // The centre piece is scaled by whole numbers: a text 128 wide gives round(128 / 20) = 6, so
    // the centre is 120 wide.
    EXPECT_DOUBLE_EQ(centre.xScale(), std::round(w / pw));
    EXPECT_DOUBLE_EQ(centre.yScale(), std::round(h / ph));
    EXPECT_DOUBLE_EQ(centre.y(), 300);
    EXPECT_FALSE(box.nameText()->isVisible());
    // The edges touch the centre; the corners sit on the edges' lines.
    EXPECT_DOUBLE_EQ(box.piece(2)->y(), 300 - ph * centre.yScale() / 2 - ph / 2);
    // The left edge's centre lies half the middle's width plus half a piece from the box's x. With
    // scale 6 that is 480 - 60 - 10 = 410.
    EXPECT_DOUBLE_EQ(box.piece(4)->x(), 480 - pw * centre.xScale() / 2 - pw / 2);
    EXPECT_DOUBLE_EQ(box.piece(1)->x(), box.piece(4)->x());
    EXPECT_DOUBLE_EQ(box.piece(9)->y(), box.piece(8)->y());

    MessageRequest named = request({"A line of speech"});
    named.name = "Zion";
    box.show(named);
    // The name adds its own height and a gap of 5 to the bubble.
    const double extra = box.nameText()->contentHeight() + 5;
    EXPECT_TRUE(box.nameText()->isVisible());
    EXPECT_DOUBLE_EQ(centre.yScale(), std::round((h + extra) / ph));
    // Moving the centre up by half the extra height keeps the bottom where it was, apart from the
    // rounding of the scale. With 25 extra, the centre goes from 300 to 287.5.
    EXPECT_DOUBLE_EQ(centre.y(), 300 - extra / 2);
    // The name sits at the top left corner of the text's box, measured from the request's position
    // and not from the moved centre.
    EXPECT_DOUBLE_EQ(box.nameText()->x(), 480 - w / 2);
    EXPECT_DOUBLE_EQ(box.nameText()->y(), 300 - h / 2);
}

TEST_F(MessageTest, TheArrowFollowsItsPercentAlongTheBottomEdge) {
    // The two ends of the range: 0 puts the arrow at the bottom edge's left end and 1 at its right
    // end.
    for (double pct : {0.0, 1.0}) {
        MessageRequest r = request({"text"});
        r.arrowXpercent = pct;
        box.show(r);
        auto& edge = *box.piece(8);
        const double width = 20 * edge.xScale();
        EXPECT_DOUBLE_EQ(box.arrow()->x(), edge.x() - width / 2 + width * pct);
        EXPECT_DOUBLE_EQ(box.arrow()->y(), edge.y() + 15);
    }
}

TEST_F(MessageTest, TheArrowBlinksEveryHalfSecond) {
    box.show(request({"text"}));
    EXPECT_TRUE(box.arrow()->isVisible());
    runtime.app().advanceMs(500);
    EXPECT_FALSE(box.arrow()->isVisible());
    runtime.app().advanceMs(500);
    EXPECT_TRUE(box.arrow()->isVisible());
}

TEST_F(MessageTest, ABoxDeletedWhileItsArrowBlinksLeavesNoTimerBehind) {
    // The count is compared with this one rather than with zero, since the runtime may have timers
    // of its own.
    const std::size_t before = runtime.app().timers().activeCount();
    auto gone = std::make_unique<Message>(context);
    gone->initialize();
    gone->show(request({"text"}));
    runtime.app().advanceMs(200);
    // Must come before the box is destroyed, as it stops the blink that refers to it.
    gone->removeAll();
    gone.reset();
    EXPECT_EQ(runtime.app().timers().activeCount(), before);
    runtime.app().advanceMs(1000);  // a blink now would reach the deleted box
}

TEST_F(MessageTest, RemoveListenerStopsTapsAndNextFunc) {
    box.show(request({"one", "two"}));
    runtime.app().advanceFrames(1);
    // The box stays on its first text: neither tap moves the list on, so its end and nextFunc are
    // not reached.
    box.removeListener();
    tap();
    tap();
    EXPECT_EQ(box.messageText()->text(), "one");
    EXPECT_EQ(nexts, 0);
}

TEST_F(MessageTest, TheLooksAndTheMerchantBox) {
    MessageRequest system = request({"System"});
    system.type = "systemMessage";
    box.show(system);
    EXPECT_EQ(box.piece(1)->frame(), box.sheet()->frameIndex("bg_systemmessage_1"));
    EXPECT_EQ(box.arrow()->frame(), box.sheet()->frameIndex("bg_systemmessage_arrow"));
    MessageRequest merchant = request({"Welcome"});
    merchant.type = "rovazo";
    merchant.name = "Rovazo";
    box.show(merchant);
    EXPECT_TRUE(box.rovazoBg()->isVisible());
    EXPECT_FALSE(box.bubbleGroup()->isVisible());
    // The merchant look hides the name line although the request carries a name.
    EXPECT_FALSE(box.nameText()->isVisible());
    EXPECT_DOUBLE_EQ(box.arrow()->y(), 345);
    EXPECT_EQ(box.arrow()->frame(), box.sheet()->frameIndex("btn_arrow_awaken"));
    runtime.app().advanceFrames(1);
    // The list has a single text, so one tap ends it; the merchant look shares the tap handling of
    // the bubble.
    tap();
    EXPECT_EQ(nexts, 1);
}

}  // namespace
}  // namespace ov
