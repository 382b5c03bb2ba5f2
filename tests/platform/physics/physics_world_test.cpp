// The physics world on the virtual clock: bodies following their display
// objects and back, contact reports at the frames they happen, and changes
// made from inside a report waiting for the step to end.

#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// Builds small scenes of display objects with bodies, advances the app frame by frame and compares
// positions and the contact reports gathered on the way. Boxes are centred on their object and are
// sensors unless a test says otherwise, so they overlap and report without pushing. A frame is a
// sixtieth of a second, which turns a velocity of 600 into 10 points. The fixture's listener reads
// mover at each contact, so a test whose bodies may meet must set mover first.
BodyDef box(double w, double h, BodyType type = BodyType::Dynamic) {
    BodyDef def;
    def.type = type;
    def.boxWidth = w;
    def.boxHeight = h;
    return def;
}

// One contact as it was when heard. The phase, the frame and the mover's x are copied, since the
// scene has moved on by the time a test looks. The object pointers own nothing and serve for
// comparison.
struct Report {
    std::string phase;
    DisplayObject* a;
    DisplayObject* b;
    std::int64_t frame;
    double moverX;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorldTest() {
        world.addContactListener([this](const ContactEvent& e) {
            // Recorded before onContact runs, so a handler finds its own event in reports.back(),
            // and one that throws still leaves its record. The mover must not be null here.
            reports.push_back({e.phaseName(), e.object1.get(), e.object2.get(), app().frameNumber(), mover->x()});
            if (onContact) onContact(e);
        });
    }

    // The layer is given the node too, so it stays alive after a test's local variable is gone.
    // The layer itself is not on the stage; the bodies move their objects without that.
    std::shared_ptr<DisplayObject> object(double x, double y) {
        auto node = std::make_shared<DisplayObject>();
        node->setPosition(x, y);
        layer->insert(node);
        return node;
    }
    // A 10x10 sensor moving 10 points a frame from x 3 towards two still 10x10
    // sensors at x 100 and 200: it touches the first at x 93 and 103 and is
    // clear of it at 113; the same for the second at 193, 203 and 213.
    // With bits, all three carry them for the world's filter.
    void passThroughTwo(std::optional<int> bits = std::nullopt) {
        mover = object(3, 0);
        first = object(100, 0);
        second = object(200, 0);
        for (auto& node : {mover, first, second}) {
            // Marked before addBody: with a filter already set, a mark changed later goes unheard
            // until refilter().
            if (bits) node->props()["bits"] = *bits;
            world.addBody(node, box(10, 10));
        }
        mover->bodyLink()->setLinearVelocity(600, 0);
    }
    // The four reports of passThroughTwo, each at its frame from start.
    void expectPassedThroughTwo(std::int64_t start) {
        // A failed ASSERT leaves only this helper, not the test that called it. It keeps the loop
        // below from indexing past the reports.
        ASSERT_EQ(reports.size(), 4u);
        const std::vector<std::pair<std::string, DisplayObject*>> expected = {
            {"began", first.get()}, {"ended", first.get()}, {"began", second.get()}, {"ended", second.get()}};
        // Boxes overlap while their centres are less than 10 apart: at 83 the mover is 17 from the
        // first body, at 93 it is 7, and at 113 it is 13 past it. These are positions after the
        // step, so the object must have been moved before the listeners hear of the contact.
        const double moverXAtReport[] = {93, 113, 193, 213};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(reports[i].phase, expected[i].first) << i;
            EXPECT_EQ(other(reports[i]), expected[i].second) << i;
            EXPECT_NEAR(reports[i].moverX, moverXAtReport[i], 1e-3) << i;
            // At 10 points a frame from x 3, the four positions fall in frames 9, 11, 19 and 21.
            EXPECT_EQ(reports[i].frame - start, (moverXAtReport[i] - 3) / 10) << i;
        }
    }
    App& app() { return runtime.app(); }
    // The one of the pair that is not the mover.
    DisplayObject* other(const Report& r) { return r.a == mover.get() ? r.b : r.a; }
    // Counts on the mover being in every pair. For a pair without it, other() gives the first
    // object, so a test in which other bodies meet needs its own lookup.
    std::vector<Report> reportsFor(DisplayObject* target) {
        std::vector<Report> out;
        for (const Report& r : reports) {
            if (other(r) == target) out.push_back(r);
        }
        return out;
    }

    TestRuntime runtime;
    // Declared after runtime, whose app it needs, so it is built later and destroyed earlier.
    PhysicsWorld world{runtime.app()};
    std::shared_ptr<Group> layer = std::make_shared<Group>();
    std::shared_ptr<DisplayObject> mover, first, second;
    std::vector<Report> reports;
    std::function<void(const ContactEvent&)> onContact;
};

TEST_F(PhysicsWorldTest, TheObjectFollowsItsBodyAndTheBodyFollowsDirectMoves) {
    auto node = object(100, 50);
    world.addBody(node, box(10, 10));
    // One frame adds 10 to x and takes 2 from y, so the object goes from (100, 50) to (110, 48).
    node->bodyLink()->setLinearVelocity(600, -120);  // points per second
    app().advanceFrames(1);
    EXPECT_NEAR(node->x(), 110, 1e-3);
    EXPECT_NEAR(node->y(), 48, 1e-3);

    node->setPosition(500, 300);  // a teleport
    // Both frames must go on from the new place: 500 + 2 * 10 and 300 - 2 * 2. A body that missed
    // the teleport would write its old path back over it.
    app().advanceFrames(2);
    EXPECT_NEAR(node->x(), 520, 1e-3);
    EXPECT_NEAR(node->y(), 296, 1e-3);

    node->bodyLink()->setBodyActive(false);
    EXPECT_FALSE(node->bodyLink()->isBodyActive());
    app().advanceFrames(3);
    EXPECT_NEAR(node->x(), 520, 1e-3) << "an inactive body does not move its object";
    node->bodyLink()->setBodyActive(true);
    app().advanceFrames(1);
    EXPECT_NEAR(node->x(), 530, 1e-3) << "the velocity is kept while off";
}

TEST_F(PhysicsWorldTest, AStillBodyLeavesItsObjectExactlyWhereItWas) {
    auto node = object(100.3, 77.7);
    world.addBody(node, box(10, 10, BodyType::Kinematic));
    app().advanceFrames(5);
    // Compared exactly, not with a tolerance: a trip through the body's own units and back could
    // change the last digits of 100.3, so a body that has not moved must not write to its object.
    EXPECT_EQ(node->x(), 100.3);
    EXPECT_EQ(node->y(), 77.7);
}

TEST_F(PhysicsWorldTest, AMovingSensorReportsTwoBeginningsAndTwoEndsAtTheRightFrames) {
    passThroughTwo();
    const std::int64_t start = app().frameNumber();
    app().advanceFrames(30);
    expectPassedThroughTwo(start);
}

TEST_F(PhysicsWorldTest, ABodySwitchedOffInsideAReportStaysOnUntilTheStepEnds) {
    passThroughTwo();
    bool activeDuringReport = false;
    onContact = [&](const ContactEvent& e) {
        // Lets only a beginning with the first body through; ends, and the second body, change
        // nothing.
        if (e.phase != ContactPhase::Began || (e.object1 != first && e.object2 != first)) return;
        first->bodyLink()->setBodyActive(false);
        activeDuringReport = first->bodyLink()->isBodyActive();
    };
    app().advanceFrames(30);
    EXPECT_TRUE(activeDuringReport);
    EXPECT_FALSE(first->bodyLink()->isBodyActive());
    // The switched-off body reports no end; the second goes on as before.
    ASSERT_EQ(reportsFor(first.get()).size(), 1u);
    ASSERT_EQ(reportsFor(second.get()).size(), 2u);

    // Switched on again while the mover sits on it: a new beginning.
    mover->bodyLink()->setLinearVelocity(0, 0);
    mover->setPosition(100, 0);
    first->bodyLink()->setBodyActive(true);
    // The handler is still set, so this new beginning switches the first body off again once the
    // step ends. The checks below look only at the reports.
    app().advanceFrames(1);
    auto again = reportsFor(first.get());
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].phase, "began");
}

TEST_F(PhysicsWorldTest, BodiesMadeOrRemovedInsideAReportWaitForTheStepToEnd) {
    mover = object(3, 0);
    first = object(100, 0);
    auto late = object(150, 0);
    for (auto& node : {mover, first}) world.addBody(node, box(10, 10));
    mover->bodyLink()->setLinearVelocity(600, 0);
    std::size_t countDuringReport = 0;
    onContact = [&](const ContactEvent& e) {
        // reports.back() is the event being handled. Asking for the first body keeps the later
        // meeting with late from running this again, where a second addBody for the same object
        // would throw.
        if (e.phase != ContactPhase::Began || other(reports.back()) != first.get()) return;
        world.removeBody(*first);
        world.addBody(late, box(10, 10));
        // Three, because the first body counts until the step ends and late counts from the call
        // on.
        countDuringReport = world.bodyCount();
        late->bodyLink()->setLinearVelocity(0, 0);  // a waiting body already takes calls
    };
    // Twenty frames take the mover to x 203. It meets late at 143 and is clear of it at 163. The
    // first body went in the step that brought the mover to 93, so its end is never reported.
    app().advanceFrames(20);
    EXPECT_EQ(countDuringReport, 3u) << "the removal waited";
    EXPECT_FALSE(world.hasBody(*first));
    EXPECT_EQ(first->bodyLink(), nullptr);
    EXPECT_EQ(reportsFor(first.get()).size(), 1u);
    ASSERT_EQ(reportsFor(late.get()).size(), 2u) << "the body made in the report meets the mover later";
}

TEST_F(PhysicsWorldTest, BackgroundBodiesTouchNothingAndKinematicBodiesMove) {
    mover = object(0, 0);
    world.addBody(mover, box(50, 50));
    auto tile = object(0, 0);
    BodyDef def = box(100, 100, BodyType::Kinematic);
    // Both boxes are centred on the origin and overlap from the start, so only this flag can
    // account for the silence.
    def.touchesAnything = false;
    world.addBody(tile, def);
    tile->bodyLink()->setLinearVelocity(-60, 0);
    app().advanceFrames(3);
    EXPECT_TRUE(reports.empty());
    EXPECT_NEAR(tile->x(), -3, 1e-3);
}

TEST_F(PhysicsWorldTest, BodiesThatTouchNothingStayOutOfTheBroadPhaseAndStillMove) {
    mover = object(0, 0);
    world.addBody(mover, box(50, 50));
    std::vector<std::shared_ptr<DisplayObject>> still;
    // Both types are tried, since each must still follow its velocity while out of the broad
    // phase: -1 and 0.5 points a frame.
    for (BodyType type : {BodyType::Kinematic, BodyType::Dynamic}) {
        auto tile = object(0, 0);
        BodyDef def = box(100, 100, type);
        def.touchesAnything = false;
        world.addBody(tile, def);
        tile->bodyLink()->setLinearVelocity(-60, 30);
        still.push_back(tile);
    }
    app().advanceFrames(1);
    EXPECT_EQ(world.bodyCount(), 3u);
    EXPECT_EQ(world.broadPhaseCount(), 1u) << "only the mover can be paired";

    app().advanceFrames(2);
    for (auto& tile : still) {
        EXPECT_NEAR(tile->x(), -3, 1e-3);
        EXPECT_NEAR(tile->y(), 1.5, 1e-3);
        tile->setPosition(200, 0);  // a teleport still moves the body
        tile->bodyLink()->setBodyActive(false);
    }
    // The tiles have to stand at 200 for the frame they are off, then take a single step of -1 to
    // 199.
    app().advanceFrames(1);
    for (auto& tile : still) tile->bodyLink()->setBodyActive(true);
    app().advanceFrames(1);
    for (auto& tile : still) EXPECT_NEAR(tile->x(), 199, 1e-3) << "switched off and on, it moves on from there";

    // Made on top of them, a sensor still meets only what touches anything.
    auto late = object(199, 0);
    world.addBody(late, box(10, 10));
    mover->setPosition(199, 0);
    app().advanceFrames(1);
    // Four boxes now overlap around x 199, but the mover and late are the only two that may touch
    // anything, so there is one report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].phase, "began");
    EXPECT_EQ(other(reports[0]), late.get());
    EXPECT_EQ(world.broadPhaseCount(), 2u);
}

TEST_F(PhysicsWorldTest, ABodyFasterThanTheEnginesLimitIsSlowedAsTheEngineSlowsIt) {
    // 150 points a frame; the engine moves a body at most 2 m (128 points) a step.
    for (bool touches : {true, false}) {
        // The mover stays null in this test, so no contact may happen: the first body is alone in
        // the world and the second touches nothing.
        auto fast = object(0, 0);
        BodyDef def = box(10, 10, BodyType::Kinematic);
        def.touchesAnything = touches;
        world.addBody(fast, def);
        fast->bodyLink()->setLinearVelocity(9000, 0);
        // 9000 / 60 is 150, cut to 128 in each step: two frames give 256, not 300.
        app().advanceFrames(2);
        EXPECT_NEAR(fast->x(), 256, 1e-3) << (touches ? "a sensor" : "a background body");
    }
}

TEST_F(PhysicsWorldTest, PolygonsAreScaledWhenTheBodyIsMade) {
    mover = object(0, 0);
    auto target = object(60, 0);
    BodyDef wide;
    // Corners are x, y pairs: a bar 200 wide and 20 high around the object, before scaling.
    wide.polygon = {-100, -10, 100, -10, 100, 10, -100, 10};
    wide.scale = 0.5;  // reaches x 50: short of the target's edge at 55
    world.addBody(mover, wide);
    world.addBody(target, box(10, 10));
    app().advanceFrames(1);
    EXPECT_TRUE(reports.empty());
    mover->setPosition(10, 0);  // now reaches 60
    // The bar now overlaps the target by 5 points. Had the scale been ignored, it would have
    // reached 100 and met the target a frame earlier.
    app().advanceFrames(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].phase, "began");
}

TEST_F(PhysicsWorldTest, BadShapesAreRefusedAtTheCall) {
    auto node = object(0, 0);
    BodyDef def;
    for (const auto& polygon : std::vector<std::vector<double>>{
             {0, 0, 10, 0},  // two corners
             {0, 0, 10, 0, 10},  // odd count
             {0, 0, 10, 0, 20, 0, 30, 0},  // a line
             {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 1, 6, 2, 7, 3, 8, 4},  // nine corners
         }) {
        def.polygon = polygon;
        EXPECT_THROW(world.addBody(node, def), ScriptError);
    }
    EXPECT_THROW(world.addBody(node, box(0, 10)), ScriptError);
    // A refused call must leave nothing behind, or the good box below would run into the rule of
    // one body per object.
    EXPECT_FALSE(world.hasBody(*node));
    world.addBody(node, box(10, 10));
    EXPECT_THROW(world.addBody(node, box(10, 10)), ScriptError) << "one body per object";
}

TEST_F(PhysicsWorldTest, ABodyGoesWithItsObject) {
    auto removed = object(0, 0);
    world.addBody(removed, box(10, 10));
    {
        auto gone = std::make_shared<DisplayObject>();
        world.addBody(gone, box(10, 10));
    }
    // This object leaves its parent while the test still holds it; the other one was destroyed at
    // the end of its block. Either way the body has to go.
    removed->removeSelf();
    EXPECT_EQ(world.bodyCount(), 2u);
    // The world clears up in the step, hence the count of 2 before it. Both boxes lay on the
    // origin and no mover is set, so they must be gone before contacts are reported.
    app().advanceFrames(1);
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(removed->bodyLink(), nullptr);
}

TEST_F(PhysicsWorldTest, AThrowingContactListenerDoesNotStopTheOthers) {
    std::vector<std::string> errors;
    app().setErrorHandler([&](const UnhandledError& e) { errors.push_back(e.message); });
    onContact = [](const ContactEvent&) { raise("handler failed"); };
    int heard = 0;
    // The fixture's listener, registered first, throws through onContact. This one has to be
    // called all the same, while the error reaches the handler once.
    world.addContactListener([&](const ContactEvent&) { ++heard; });
    mover = object(0, 0);
    auto target = object(5, 0);
    world.addBody(mover, box(10, 10));
    world.addBody(target, box(10, 10));
    app().advanceFrames(1);
    EXPECT_EQ(errors, std::vector<std::string>{"handler failed"});
    EXPECT_EQ(heard, 1);
}

// A filter reading a node's "bits" field: category and mask alike.
std::optional<ContactFilter> bitsOf(const DisplayObject& node) {
    // Without the field the body is left unfiltered. That differs from bits of 0, which give an
    // empty category and mask and so meet nothing.
    if (!node.props().is_object() || !node.props().contains("bits")) return std::nullopt;
    const auto bits = node.props().at("bits").get<std::uint16_t>();
    // Two filtered bodies meet when each one's category is in the other's mask. With both set
    // alike that comes down to a shared bit: 3 & 2 is 2, but 1 & 2 is 0.
    return ContactFilter{bits, bits};
}

TEST_F(PhysicsWorldTest, TheFilterDecidesWhichBodiesMeet) {
    struct Case {
        const char* what;
        std::optional<int> a, b;  // the nodes' bits; none: the filter says nothing
        bool meet;
    };
    const Case cases[] = {
        {"the same bit", 1, 1, true},
        {"different bits", 1, 2, false},
        {"a shared bit", 3, 2, true},
        {"an unfiltered body meets a filtered one", std::nullopt, 2, true},
        {"two unfiltered bodies", std::nullopt, std::nullopt, true},
        {"a body that touches nothing", 0, std::nullopt, false},
    };
    world.setContactFilter(bitsOf);
    for (const Case& c : cases) {
        reports.clear();
        mover = object(0, 0);
        auto target = object(5, 0);
        // Marked before the bodies are made, so the filter finds the bits at once.
        if (c.a) mover->props()["bits"] = *c.a;
        if (c.b) target->props()["bits"] = *c.b;
        world.addBody(mover, box(10, 10));
        world.addBody(target, box(10, 10));
        app().advanceFrames(1);
        EXPECT_EQ(reports.size(), c.meet ? 1u : 0u) << c.what;
        world.removeBody(*mover);
        world.removeBody(*target);
        // Lets the removals take effect, so that the next pair, made at the same place, meets
        // nobody else.
        app().advanceFrames(1);
    }
}

TEST_F(PhysicsWorldTest, FiltersSetAndMarksChangedAfterTheBodiesAreMadeCount) {
    mover = object(0, 0);
    first = object(5, 0);
    mover->props()["bits"] = 1;
    first->props()["bits"] = 2;
    for (auto& node : {mover, first}) world.addBody(node, box(10, 10));
    app().advanceFrames(1);
    ASSERT_EQ(reports.size(), 1u) << "no filter yet: everything meets";

    world.setContactFilter(bitsOf);
    // Bits 1 and 2 share nothing. The pair has already met, so the new filter has to part it,
    // which shows as an end though neither body moved.
    app().advanceFrames(1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].phase, "ended") << "kept apart from now on";

    first->props()["bits"] = 1;
    // Both marks are 1 now, but the world goes by the answer it had before until refilter() asks
    // again.
    app().advanceFrames(1);
    EXPECT_EQ(reports.size(), 2u) << "the body has not heard of its new mark";
    world.refilter(*first);
    app().advanceFrames(1);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].phase, "began");

    world.setContactFilter(nullptr);
    first->props()["bits"] = 2;
    world.refilter(*first);
    // The two were touching already, so staying in touch adds no report. Under the filter, bits 1
    // and 2 would have brought an end here.
    app().advanceFrames(1);
    EXPECT_EQ(reports.size(), 3u) << "without a filter the pair still meets";
}

TEST_F(PhysicsWorldTest, LimitedSensorsFarFromAllTheyMayTouchLeaveTheBroadPhaseAndMissNoContact) {
    world.setContactFilter(bitsOf);
    passThroughTwo(1);
    const std::int64_t start = app().frameNumber();
    // After this frame the mover's box ends at x 18 and the first body's begins at 95: a gap of
    // 77, at 10 points a frame.
    app().advanceFrames(1);
    EXPECT_EQ(world.broadPhaseCount(), 0u) << "all three are far apart";
    // Thirty frames in all, as in the run without a filter. For the beginnings to come on time, a
    // body left out has to be back for the very step in which the mover reaches it.
    app().advanceFrames(29);
    // The same reports at the same frames as when every body is in.
    expectPassedThroughTwo(start);
    EXPECT_NEAR(mover->x(), 303, 1e-3);
    EXPECT_EQ(world.broadPhaseCount(), 0u) << "all apart again";
}

TEST_F(PhysicsWorldTest, BodiesLeftOutStillMeetWhatIsMovedOrSwitchedOntoThem) {
    world.setContactFilter(bitsOf);
    mover = object(0, 0);
    first = object(500, 0);
    second = object(1000, 0);
    for (auto& node : {mover, first, second}) {
        node->props()["bits"] = 1;
        world.addBody(node, box(10, 10));
    }
    // Finds the reports of any pair, in either order. Here first and second meet each other too, a
    // pair that reportsFor() cannot single out.
    auto met = [&](DisplayObject* a, DisplayObject* b) {
        std::vector<Report> out;
        for (const Report& r : reports) {
            if ((r.a == a && r.b == b) || (r.a == b && r.b == a)) out.push_back(r);
        }
        return out;
    };
    app().advanceFrames(2);
    // The boxes share a bit but stand 500 apart, so all of them leave. What follows tests their
    // return only if this holds.
    ASSERT_EQ(world.broadPhaseCount(), 0u);

    mover->setPosition(500, 0);
    app().advanceFrames(1);
    auto teleported = met(mover.get(), first.get());
    ASSERT_EQ(teleported.size(), 1u) << "a teleport onto a body left out";
    EXPECT_EQ(teleported[0].frame, app().frameNumber()) << "in the frame after the teleport";

    // Switched off before it is moved, so it can lie at 505 over the other two without meeting
    // them.
    second->bodyLink()->setBodyActive(false);
    second->setPosition(505, 0);
    app().advanceFrames(2);
    EXPECT_TRUE(met(mover.get(), second.get()).empty()) << "switched off";
    second->bodyLink()->setBodyActive(true);
    app().advanceFrames(1);
    EXPECT_EQ(met(mover.get(), second.get()).size(), 1u) << "switched on over bodies left out before";
    EXPECT_EQ(met(first.get(), second.get()).size(), 1u);

    // Teleported apart, they report the ends before they leave; without the
    // filter nobody is limited, so all come back.
    mover->setX(0);
    second->setX(4000);
    // At 0, 500 and 4000 all three pairs are apart, and each owes an end. The count is checked a
    // frame later, once those ends have been reported.
    app().advanceFrames(1);
    EXPECT_EQ(met(mover.get(), first.get()).size(), 2u);
    EXPECT_EQ(met(first.get(), second.get()).size(), 2u);
    ASSERT_EQ(met(mover.get(), second.get()).size(), 2u);
    EXPECT_EQ(met(mover.get(), second.get())[1].phase, "ended");
    app().advanceFrames(1);
    EXPECT_EQ(world.broadPhaseCount(), 0u);
    world.setContactFilter(nullptr);
    app().advanceFrames(1);
    EXPECT_EQ(world.broadPhaseCount(), 3u);
}

TEST_F(PhysicsWorldTest, ABodyLeftOutMovesAsTheEngineMovesOneThatIsIn) {
    world.setContactFilter(bitsOf);
    auto left = object(0.3, 10), kept = object(0.3, 500);
    left->props()["bits"] = 2;  // nothing else carries it
    // The kept body has no bits, so the filter does not limit it and it stays in. The left one may
    // go, as its only possible partner is 490 points away and moves alongside it.
    for (auto& node : {left, kept}) {
        world.addBody(node, box(10, 10));
        node->bodyLink()->setLinearVelocity(437.7, -123.4);
    }
    app().advanceFrames(1);
    ASSERT_EQ(world.broadPhaseCount(), 1u);
    app().advanceFrames(300);
    EXPECT_DOUBLE_EQ(left->x(), kept->x()) << "the same arithmetic from the same start";
    // The heights start at 10 and 500, so they may round differently and need a tolerance; x has
    // the same start in both bodies and must agree.
    EXPECT_NEAR(left->y() - 10, kept->y() - 500, 1e-2);
    left->bodyLink()->setBodyActive(false);
    app().advanceFrames(5);
    // The kept body moves five frames more: 5/60 of 437.7, about 36.5 points.
    EXPECT_NEAR(kept->x() - left->x(), 437.7 / 12, 1e-3) << "switched off, it stands";
}

TEST_F(PhysicsWorldTest, SolidBodiesPushEachOtherWhateverTheFilterSays) {
    world.setContactFilter(bitsOf);
    mover = object(0, 0);
    first = object(30, 0);
    mover->props()["bits"] = 1;
    first->props()["bits"] = 2;
    for (auto& node : {mover, first}) {
        BodyDef solid = box(20, 20);
        // As sensors these two would never meet, since bits 1 and 2 share nothing. Solid, they
        // must both collide and report.
        solid.sensor = false;
        world.addBody(node, solid);
    }
    mover->bodyLink()->setLinearVelocity(600, 0);
    // The edges start 10 points apart, one frame's travel, which leaves the other frames for
    // pushing.
    app().advanceFrames(10);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].phase, "began");
    EXPECT_GT(first->x(), 30) << "pushed";
}

TEST_F(PhysicsWorldTest, SleepingBodiesStillMeetWhatIsMovedOrSwitchedOntoThem) {
    mover = object(0, 0);
    first = object(100, 0);
    second = object(200, 0);
    for (auto& node : {mover, first, second}) world.addBody(node, box(10, 10));
    app().advanceFrames(120);  // two seconds still: long enough to fall asleep
    mover->setPosition(100, 0);
    // A single frame: the teleport itself has to wake what is asleep, without waiting for other
    // motion.
    app().advanceFrames(1);
    ASSERT_EQ(reportsFor(first.get()).size(), 1u) << "a teleport onto a sleeping body";

    second->bodyLink()->setBodyActive(false);
    app().advanceFrames(120);
    mover->setPosition(200, 0);
    // The second body is off, so nothing meets here. These two seconds let the mover fall asleep
    // on top of it.
    app().advanceFrames(120);
    second->bodyLink()->setBodyActive(true);
    app().advanceFrames(1);
    auto onSecond = reportsFor(second.get());
    ASSERT_EQ(onSecond.size(), 1u) << "switched on under a sleeping body";
    EXPECT_EQ(onSecond[0].phase, "began");
}

TEST_F(PhysicsWorldTest, ASlowBodyNeverSleepsToAStop) {
    // Far below the engine's sleep speed (0.01 m/s, 0.64 points a second).
    auto slow = object(0, 0);
    world.addBody(slow, box(10, 10, BodyType::Kinematic));
    slow->bodyLink()->setLinearVelocity(0.3, 0);
    // 600 frames are ten seconds, and 10 * 0.3 is 3 points. A body put to sleep for being slow
    // would stop short of that.
    app().advanceFrames(600);
    EXPECT_NEAR(slow->x(), 3, 1e-2);
    slow->bodyLink()->setLinearVelocity(0, 0);
    // At a standstill it may really sleep. The velocity set next has to wake it for another 3
    // points.
    app().advanceFrames(120);
    slow->bodyLink()->setLinearVelocity(0.3, 0);
    app().advanceFrames(600);
    EXPECT_NEAR(slow->x(), 6, 1e-2) << "set moving again after it slept";
}

}  // namespace
}  // namespace plat
