/*
 * Drives the updater that moves registered objects once per frame and checks exact positions,
 * velocities and callbacks frame by frame. Objects are added with addObj, given velocities or
 * triggers, and then moved as the app's loop is advanced. Coordinates grow downwards, the ground
 * line is at 400 by default, and velocities are in units per frame. The first group of tests moves
 * plain display nodes directly; the last group repeats the main rules with a physics world, where
 * the updater sets body velocities and the physics step does the moving. Direct setters act at
 * once, while setVelocity and pauseObj take effect on a later frame.
 */
#include <gtest/gtest.h>

#include "core/scenery/positionupdater.h"
#include "core/scenery/stagefigure.h"
#include "platform/app/error.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

namespace ov {
namespace {

// A minimal movable object that records its callbacks. The tests stun its figure, which is tied to
// the node by being set as the node's owner.
class Mover : public UpdaterObj {
public:
    Mover(double x, double y) {
        node->setPosition(x, y);
        node->setOwner(figure);
    }
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return node; }
    // Stores the frame number instead of a count, so a test can check both when a landing came and
    // that it came once.
    void gotDown() override { landings.push_back(plat::app().frameNumber()); }
    void goneLeft() override { ++leftCalls; }

    std::shared_ptr<plat::Group> node = std::make_shared<plat::Group>();
    std::shared_ptr<StageFigure> figure = std::make_shared<StageFigure>();
    std::vector<std::int64_t> landings;
    int leftCalls = 0;
};

// Stands in for a physics body by remembering the last velocity it was given. It never moves the
// node, so conversion to body units can be checked without a physics world.
struct FakeBody : plat::BodyLink {
    double vx = 0, vy = 0;
    bool active = true;
    void nodeMoved(plat::DisplayObject&) override {}
    void setLinearVelocity(double x, double y) override {
        vx = x;
        vy = y;
    }
    bool isBodyActive() const override { return active; }
    void setBodyActive(bool a) override { active = a; }
};

struct FixedBackground : BackgroundSpeed {
    double speed = 5;
    double getSpeed() const override { return speed; }
};

struct Updater : ::testing::Test {
    // Declared before the updater, which is built on this runtime's app and so must be destroyed
    // first.
    plat::TestRuntime rt;
    PositionUpdater updater{rt.app()};
    std::shared_ptr<FixedBackground> bg = std::make_shared<FixedBackground>();
    void SetUp() override {
        updater.initialize(bg);
        updater.run();
    }
    std::shared_ptr<Mover> add(double x, double y) {
        auto m = std::make_shared<Mover>(x, y);
        updater.addObj(m);
        return m;
    }
};

// The frame step and the deferred changes run on the loop the updater was
// made with, even while another runtime is the installed one.
TEST(UpdaterLoop, MovesOnlyOnTheLoopItWasMadeWith) {
    plat::TestRuntime own;
    PositionUpdater updater{own.app()};
    // Created second, so this runtime becomes the installed one while the updater still belongs to
    // the first.
    plat::TestRuntime installed;
    auto m = std::make_shared<Mover>(500, 400);
    updater.addObj(m);
    updater.run();
    updater.setVelocity(m, XVelocity::of(-2));
    installed.app().advanceFrames(3);
    // Three frames of the other loop neither apply the deferred velocity nor move the object.
    EXPECT_DOUBLE_EQ(m->updater().xVelocity, 0);
    EXPECT_DOUBLE_EQ(m->node->x(), 500);
    own.app().advanceFrames(2);
    // The deferred change is applied before the first step, so both frames move it: 500 - 2 * 2 =
    // 496.
    EXPECT_DOUBLE_EQ(m->node->x(), 496);
    updater.stop();
    own.app().advanceFrames(2);
    EXPECT_DOUBLE_EQ(m->node->x(), 496);
}

TEST_F(Updater, FallsUnderGravityAndLandsOnceOnTheLine) {
    auto m = add(500, 100);
    rt.app().advanceFrames(34);
    // Velocity grows by 0.5 per frame before the move, so n frames cover 0.25 * n * (n + 1). After
    // 34 frames that is 297.5, giving y = 397.5.
    EXPECT_DOUBLE_EQ(m->node->y(), 100 + 0.25 * 34 * 35);
    rt.app().advanceFrames(1);
    // Frame 35 would add 17.5 and reach 415; the object is set on the line instead.
    EXPECT_DOUBLE_EQ(m->node->y(), 400);
    rt.app().advanceFrames(10);
    EXPECT_EQ(m->landings, (std::vector<std::int64_t>{35}));
    EXPECT_DOUBLE_EQ(m->updater().yVelocity, 0);
}

// The scene owns its background: a background gone with its scene reads as
// standing still, and the updater never keeps it (or its runtime) alive.
TEST_F(Updater, ReadsTheBackgroundWithoutKeepingIt) {
    // The background reports a positive speed of 5, but objects moving with it go left, hence the
    // sign change.
    EXPECT_DOUBLE_EQ(updater.getBgVelocity(), -5);
    std::weak_ptr<FixedBackground> watch = bg;
    // The fixture holds the only strong reference. If the updater held another, the weak pointer
    // would not expire.
    bg.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_DOUBLE_EQ(updater.getBgVelocity(), 0);
}

TEST_F(Updater, FirstFrameOnTheLineIsNoLandingButAJumpIs) {
    auto m = add(500, 400);
    rt.app().advanceFrames(3);
    EXPECT_TRUE(m->landings.empty());
    // Negative is upwards. Gaining 0.5 per frame, a start of -5 is back on the line after about 20
    // frames, well within the 30 allowed.
    updater.addVelocity(*m, std::nullopt, -5);
    rt.app().advanceFrames(30);
    EXPECT_EQ(m->landings.size(), 1u);
}

TEST_F(Updater, ReRegisteredAfterTakeOffInTheAirLandsInItsFirstFrame) {
    auto m = add(500, 300);
    rt.app().advanceFrames(2);  // in the air: wasOnGround false
    updater.removeObj(m);
    m->node->setY(400);
    // Registering again keeps the remembered in-the-air state. An object seen for the first time
    // at 400 would report no landing.
    updater.addObj(m);
    rt.app().advanceFrames(1);
    EXPECT_EQ(m->landings.size(), 1u);
}

TEST_F(Updater, BelowTheLineIsLiftedAndRisesOnThatStep) {
    auto m = add(500, 400);
    rt.app().advanceFrames(1);
    m->node->setY(410);
    rt.app().advanceFrames(1);
    EXPECT_DOUBLE_EQ(m->node->y(), 400);
    // It was 10 below the line, and that gap stays behind as an upward velocity of -10, which
    // carries it above the line on the next frame.
    EXPECT_DOUBLE_EQ(m->updater().yVelocity, -10);
    rt.app().advanceFrames(1);
    EXPECT_LT(m->node->y(), 400);
}

TEST_F(Updater, LeftEdgeCallsGoneLeftEveryFrameWithoutMoving) {
    // The edge test is made before the move and includes -300 itself. The neighbour at -299.5
    // passes it once, moves to -300.5, and is reported from the second frame on.
    auto gone = add(-300, 400);
    auto near = add(-299.5, 400);
    updater.setObjectSpeedTo(*gone, -1);
    updater.setObjectSpeedTo(*near, -1);
    rt.app().advanceFrames(3);
    EXPECT_EQ(gone->leftCalls, 3);
    EXPECT_DOUBLE_EQ(gone->node->x(), -300);
    EXPECT_EQ(near->leftCalls, 2);  // moved past the edge in its first frame
}

TEST_F(Updater, StunStopsHorizontalMotionOnlyLeftOf300) {
    auto stunned = add(299, 400);
    auto edge = add(300, 400);
    for (auto* m : {stunned.get(), edge.get()}) {
        m->figure->setStun(true);
        updater.setObjectSpeedTo(*m, 4);
    }
    rt.app().advanceFrames(1);
    EXPECT_DOUBLE_EQ(stunned->node->x(), 299);
    // The stored velocity itself is cleared, so this is more than a skipped step. At exactly 300
    // the stun has no effect on the motion.
    EXPECT_DOUBLE_EQ(stunned->updater().xVelocity, 0);
    EXPECT_DOUBLE_EQ(edge->node->x(), 304);
}

TEST_F(Updater, SpeedFactorScalesOnlyTheHorizontalStep) {
    auto fast = add(500, 100);
    updater.setObjectSpeedTo(*fast, -4);
    updater.setSpeedBy(3);
    rt.app().advanceFrames(1);
    // -4 * 3 = -12 in x, while y gains the ordinary first-frame 0.5.
    EXPECT_DOUBLE_EQ(fast->node->x(), 488);
    EXPECT_DOUBLE_EQ(fast->node->y(), 100.5);
    updater.setSpeedNormal();
    EXPECT_DOUBLE_EQ(updater.speedFactor(), 1);
    updater.lumoModeOff();  // no earlier lumoModeOn: nothing changes
    EXPECT_DOUBLE_EQ(updater.speedFactor(), 1);
    updater.lumoModeOn();
    EXPECT_DOUBLE_EQ(updater.speedFactor(), 3);
    updater.lumoModeOff();
    EXPECT_DOUBLE_EQ(updater.speedFactor(), 1);
}

TEST_F(Updater, TriggerFiresOnceAfterTheCrossingMove) {
    auto m = add(900, 400);
    updater.setObjectSpeedTo(*m, -8);
    std::vector<double> firedAt;
    updater.setTrigger(*m, 850, [&] { firedAt.push_back(m->node->x()); });
    rt.app().advanceFrames(20);
    // From 900, six moves of 8 reach 852 and the seventh reaches 844, the first position past 850.
    // The callback sees the position after that move.
    EXPECT_EQ(firedAt, (std::vector<double>{844}));
}

TEST_F(Updater, TriggerAtTheCurrentXWaitsForGoingRight) {
    auto m = add(500, 400);
    int fired = 0;
    // The side from which a trigger is approached depends on where the object stands when it is
    // set. Equal x counts as approached from the left, so the condition already holds and a
    // motionless object fires on the first frame.
    updater.setTrigger(*m, 500, [&] { ++fired; });
    rt.app().advanceFrames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(Updater, OnlyTheLaterRegisteredTriggerFiresInAFrame) {
    auto first = add(500, 400), second = add(600, 400);
    std::vector<std::string> fired;
    updater.setTrigger(*first, 400, [&] { fired.push_back("first"); });
    updater.setTrigger(*second, 400, [&] { fired.push_back("second"); });
    for (auto* m : {first.get(), second.get()}) {
        // With a step of 300 both objects would cross 400 in one frame, which puts the two
        // triggers in competition.
        updater.setObjectSpeedTo(*m, -300);
    }
    rt.app().advanceFrames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
    // The object registered last is handled first, and its trigger ends the pass, so the earlier
    // object waits for the next frame to move and fire.
    EXPECT_DOUBLE_EQ(first->node->x(), 500);  // not moved in that frame
    rt.app().advanceFrames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"second", "first"}));
}

TEST_F(Updater, GlobalPauseZeroesBodyVelocityAndKeepsStoredOnes) {
    auto m = add(500, 400);
    FakeBody body;
    m->node->setBodyLink(&body);
    updater.setObjectSpeedTo(*m, -2);
    rt.app().advanceFrames(1);
    // Bodies take units per second: -2 per frame at 60 frames is -120.
    EXPECT_DOUBLE_EQ(body.vx, -120);
    updater.pause();
    rt.app().advanceFrames(2);
    EXPECT_DOUBLE_EQ(body.vx, 0);
    EXPECT_DOUBLE_EQ(m->updater().xVelocity, -2);
    updater.resume();
    rt.app().advanceFrames(1);
    EXPECT_DOUBLE_EQ(body.vx, -120);
    // The body is a local that dies before the node, so the link must be cut here or the node
    // would keep a dangling pointer.
    m->node->setBodyLink(nullptr);
}

TEST_F(Updater, DeferredVelocityAndPause) {
    auto m = add(500, 400);
    updater.setVelocity(m, XVelocity::bgSpeed());
    EXPECT_DOUBLE_EQ(m->updater().xVelocity, 0);
    rt.app().advanceFrames(1);
    EXPECT_DOUBLE_EQ(m->updater().xVelocity, -5);
    bg->speed = 0;  // a paused background
    updater.setVelocity(m, XVelocity::bgSpeed(), -3);
    rt.app().advanceFrames(1);
    // The background's zero is used as it is, and the -3 passed beside it does not enter the
    // horizontal velocity.
    EXPECT_DOUBLE_EQ(m->updater().xVelocity, 0);
    updater.pauseObj(m);
    // Pausing one object is deferred too: the flag changes during the next frame, not in the call.
    EXPECT_FALSE(m->updater().ifPause);
    rt.app().advanceFrames(1);
    EXPECT_TRUE(m->updater().ifPause);
}

TEST_F(Updater, AddObjResetsAndNeverDoubles) {
    auto m = add(500, 300);
    updater.setObjectSpeedTo(*m, 7);
    updater.setGroundLevel(*m, 350);
    // Adding an object already present keeps one entry but clears its velocity and puts its ground
    // level back from 350 to the default 400.
    updater.addObj(m);
    EXPECT_EQ(updater.count(), 1u);
    EXPECT_DOUBLE_EQ(m->updater().xVelocity, 0);
    EXPECT_DOUBLE_EQ(m->updater().curGroundLevel, 400);
}

TEST_F(Updater, MissingDisplayObjAsserts) {
    class Empty : public UpdaterObj {
        std::shared_ptr<plat::DisplayObject> display_obj() const override { return nullptr; }
    };
    try {
        updater.addObj(std::make_shared<Empty>());
        FAIL();
    } catch (const plat::ScriptError& e) {
        EXPECT_STREQ(e.what(), "The object does not have display_obj!");
    }
}

TEST_F(Updater, ACallbackMayTakeItsOwnObjectOff) {
    class SelfRemover : public Mover {
    public:
        using Mover::Mover;
        PositionUpdater* mover = nullptr;
        // Weak, since a shared pointer to itself would keep the object alive for good.
        std::weak_ptr<UpdaterObj> self;
        void goneLeft() override { mover->removeObj(self.lock()); }
    };
    // Registered before the remover, so it comes later in the pass and would be the one skipped if
    // removal upset the walk.
    auto other = add(500, 100);
    auto remover = std::make_shared<SelfRemover>(-400, 400);
    remover->mover = &updater;
    remover->self = remover;
    updater.addObj(remover);
    rt.app().advanceFrames(2);
    EXPECT_EQ(updater.count(), 1u);
    // Two moves bring it to 101.5. Had it been passed over in the first frame, it would stand at
    // exactly 100.5.
    EXPECT_GT(other->node->y(), 100.5);  // still moved after the removal in the same pass
}

// The same rules on fixed-step physics bodies: the updater sets velocities,
// the 1/60 s step moves the objects.
struct UpdaterOnBodies : Updater {
    // Built on the fixture's app and, as a member of the derived struct, destroyed before it.
    plat::PhysicsWorld world{rt.app()};
    std::shared_ptr<Mover> addWithBody(double x, double y) {
        auto m = add(x, y);
        plat::BodyDef def;
        def.boxWidth = 40, def.boxHeight = 80;
        world.addBody(m->node, def);
        return m;
    }
};

TEST_F(UpdaterOnBodies, FallsAndLandsOnTheLineOnce) {
    auto m = addWithBody(500, 100);
    rt.app().advanceFrames(34);
    // The distances match the test without bodies. A small tolerance is allowed because the motion
    // now goes through per-second velocities and a time step.
    EXPECT_NEAR(m->node->y(), 100 + 0.25 * 34 * 35, 1e-6);
    rt.app().advanceFrames(1);
    EXPECT_NEAR(m->node->y(), 400, 1e-6);
    rt.app().advanceFrames(10);
    EXPECT_EQ(m->landings, (std::vector<std::int64_t>{35}));
}

TEST_F(UpdaterOnBodies, SpeedFactorStunAndLeftEdge) {
    auto runner = addWithBody(600, 400), stunned = addWithBody(299, 400), gone = addWithBody(-300, 400);
    for (auto* m : {&runner, &stunned, &gone}) updater.setObjectSpeedTo(**m, -4);
    stunned->figure->setStun(true);
    updater.setSpeedBy(3);
    rt.app().advanceFrames(2);
    // Two frames of -4 * 3 give -24. The stun and left-edge rules hold the other two bodies where
    // they are.
    EXPECT_NEAR(runner->node->x(), 600 - 24, 1e-6);
    EXPECT_NEAR(stunned->node->x(), 299, 1e-6);
    EXPECT_DOUBLE_EQ(stunned->updater().xVelocity, 0);
    EXPECT_NEAR(gone->node->x(), -300, 1e-6);
    EXPECT_EQ(gone->leftCalls, 2);
    updater.setSpeedNormal();
}

TEST_F(UpdaterOnBodies, PauseHoldsBodiesStillAndResumeGoesOn) {
    auto m = addWithBody(500, 400);
    updater.setObjectSpeedTo(*m, -2);
    rt.app().advanceFrames(1);
    updater.pause();
    rt.app().advanceFrames(5);
    // The first frame moved it to 498, and five paused frames add nothing. The stored -2 survives,
    // so resuming needs no new speed.
    EXPECT_NEAR(m->node->x(), 498, 1e-6);
    updater.resume();
    rt.app().advanceFrames(1);
    EXPECT_NEAR(m->node->x(), 496, 1e-6);
}

TEST_F(UpdaterOnBodies, TriggerFiresOnceAndDeferredVelocityComesNextFrame) {
    auto m = addWithBody(900, 400);
    updater.setVelocity(m, XVelocity::of(-8));
    int fired = 0;
    updater.setTrigger(*m, 850, [&] { ++fired; });
    EXPECT_DOUBLE_EQ(m->updater().xVelocity, 0);
    rt.app().advanceFrames(1);  // the 1 ms timer runs before this frame's step
    EXPECT_NEAR(m->node->x(), 892, 1e-6);
    rt.app().advanceFrames(5);
    // Six moves of 8 have brought it to 852, still right of 850, so nothing may have fired yet.
    EXPECT_EQ(fired, 0);
    rt.app().advanceFrames(1);  // the frame that starts at 852
    EXPECT_EQ(fired, 1);
    rt.app().advanceFrames(10);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace ov
