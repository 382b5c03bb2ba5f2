/*
 * Drives the two image wrappers, one over a skeleton and one over a sprite sheet, by advancing the
 * app's clock by hand. A case loads an image, puts its object on the stage, starts something and
 * then checks what the timers, the mover and the physics body have done by a given moment. The
 * fixture supplies the runtime and context, to which the physics world is added here.
 */
#include <gtest/gtest.h>

#include "core/scenery/imagesheetloader.h"
#include "core/scenery/spineloader.h"
#include "platform/physics/physics_world.h"
#include "tests/core/scenery/spine_fixture.h"

namespace ov {
namespace {

SpineOptions testSkeleton() {
    SpineOptions o;
    o.jsonFile = "spine/test.json";
    o.imageSheet = "images/bg/graveyard.png";
    o.imageSheetLua = "imageAtlases.graveyard";
    o.optionFolder = "images/charoptions/";
    return o;
}

ImageSheetOptions testSprite(int loopCount) {
    ImageSheetOptions o;
    o.scale = 2;
    o.imageSheet = "images/bg/graveyard.png";
    o.imageSheetLua = "imageAtlases.graveyard";
    plat::SpriteSequence fly;
    fly.name = "fly";
    fly.start = 21;
    // Three frames in 300 ms, so with a loopCount of 1 the animation ends 300 ms after play.
    fly.count = 3;
    fly.time = 300;
    fly.loopCount = loopCount;
    o.sequence = {fly};
    return o;
}

struct Wrappers : testing::SkeletonTest {
    // Built after the fixture's runtime, which it needs, and destroyed before it.
    plat::PhysicsWorld world{runtime.app()};
    Wrappers() { runtime.setPhysics(&world); }
    ~Wrappers() override {
        // The figures leave the mover first, then the runtime lets go of the world. Without the
        // second step it would keep a pointer to a destroyed member.
        context.positionUpdater().removeAll();
        runtime.setPhysics(nullptr);
    }
    std::shared_ptr<SpineLoader> skeletonImage() {
        auto image = std::make_shared<SpineLoader>(context);
        image->load(0.5, testSkeleton());
        runtime.stage().insert(image->getObj());
        return image;
    }
};

TEST_F(Wrappers, FollowersTakeVelocityWithOrWithoutY) {
    auto image = skeletonImage();
    image->setPosition(500, 300);
    auto withY = std::make_shared<plat::Group>(), withoutY = std::make_shared<plat::Group>();
    image->setMoveWith(withY, true);
    image->setMoveWith(withoutY, false);
    image->body().setPhysics(&world, {1, 0, 0, {-20, -20, 20, -20, 20, 20, -20, 20}});
    image->mover().addUpdater(400);
    // With gravity at 0 the vertical path stays a straight -2 a frame.
    context.positionUpdater().setGravity(*image->obj(), 0);
    image->mover().setSpeedTo(3);
    // The empty x leaves the speed of 3 just set as it is.
    context.positionUpdater().addVelocity(*image->obj(), std::nullopt, -2);
    context.positionUpdater().run();
    runtime.app().advanceFrames(4);
    // Four frames at 3 and -2 give shifts of 12 and -8, so the image goes from 500, 300 to 512,
    // 292. The followers start at 0 and show the bare shift.
    EXPECT_NEAR(image->getPosition().x, 512, 1e-6);
    EXPECT_NEAR(image->getPosition().y, 292, 1e-6);
    EXPECT_DOUBLE_EQ(withY->x(), 12);
    EXPECT_DOUBLE_EQ(withY->y(), -8);
    EXPECT_DOUBLE_EQ(withoutY->x(), 12);
    EXPECT_DOUBLE_EQ(withoutY->y(), 0);
}

TEST_F(Wrappers, PositionChangesMoveEveryFollowerInBothAxes) {
    auto image = skeletonImage();
    image->setPosition(100, 200);
    auto follower = std::make_shared<plat::Group>();
    // The false flag holds back y for movement by velocity, as in the case above; a direct
    // position change carries this follower in y all the same.
    image->setMoveWith(follower, false);
    image->setPosition(110, 195);
    // Followers get the difference, not the position: 100 to 110 is +10 and 200 to 195 is -5.
    EXPECT_DOUBLE_EQ(follower->x(), 10);
    EXPECT_DOUBLE_EQ(follower->y(), -5);
    image->setPosition(100, std::nullopt);
    EXPECT_DOUBLE_EQ(image->getPosition().y, 195);
    EXPECT_DOUBLE_EQ(follower->x(), 0);
    EXPECT_DOUBLE_EQ(follower->y(), -5);
    image->translate(1, 2);
    EXPECT_DOUBLE_EQ(follower->y(), -3);
    image->removeMoveWith(*follower);
    image->translate(1, 2);
    // The follower was detached at -5 + 2 = -3, so the second translate passes it by.
    EXPECT_DOUBLE_EQ(follower->y(), -3);
}

TEST_F(Wrappers, ColourFadeTakesTwelveStepsOf50ms) {
    auto image = skeletonImage();
    // Going from 255 to 0 in 600 ms by 50 ms steps takes 12 steps of 21.25. A level is stored only
    // when it changes, which reduces the 50 frames to those steps.
    image->effects().setColor({255, 0, 600});
    std::vector<double> levels;
    for (int frame = 0; frame < 50; ++frame) {
        runtime.app().advanceFrames(1);
        double level = image->spine()->skeleton().color().r * 255;
        // The list has no back() before its first entry, so the first comparison is with the
        // starting level 255.
        if (levels.empty() ? level != 255 : std::abs(level - levels.back()) > 1e-3) levels.push_back(level);
    }
    ASSERT_EQ(levels.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(levels[i], 255 - 21.25 * (i + 1), 1e-3);
    // Stop and battle pause leave the fade running; only removeAll ends it.
    image->effects().setColor({0, 255, 500});
    image->stop();
    image->pause();
    // After 200 of 500 ms red is well above 0.1, whereas a fade halted by stop or pause would
    // still be near 0.
    runtime.app().advanceMs(200);
    EXPECT_GT(image->spine()->skeleton().color().r, 0.1);
}

TEST_F(Wrappers, SecondFlashRestartsTheLight) {
    auto image = skeletonImage();
    image->effects().setWhite();
    auto part = image->spine()->display_obj()->parts().front();
    EXPECT_EQ(part->filter(), plat::FilterKind::Brightness);
    EXPECT_DOUBLE_EQ(part->filterIntensity(), 0.6);
    runtime.app().advanceMs(60);
    image->effects().setWhite();
    runtime.app().advanceMs(70);
    // At 130 ms the light belongs to the second flash, begun at 60. One flash is over within about
    // 120 ms, so without the restart the filter would be gone by now.
    EXPECT_EQ(part->filter(), plat::FilterKind::Brightness);
    runtime.app().advanceMs(50);
    EXPECT_EQ(part->filter(), plat::FilterKind::None);
}

TEST_F(Wrappers, SkeletonCallbackRunsEveryLoop) {
    auto image = skeletonImage();
    int ends = 0;
    image->setSequence({"idle", true, std::nullopt, std::nullopt});
    image->setFuncOnEnd([&] { ++ends; });
    image->play();
    runtime.app().advanceMs(1550);
    // The callback stays installed from loop to loop, unlike the sprite's end function, which is
    // used up by one run.
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(image->getIsPlaying());
    image->setRandomFrame();
}

TEST_F(Wrappers, MisspelledPlayScalePlaysAtOne) {
    auto image = skeletonImage();
    image->setSequence({"run", false, std::nullopt, 2});
    EXPECT_EQ(image->spine()->playScale(), 2);
    // An empty scale goes back to 1 and does not keep the 2 of the sequence before.
    image->setSequence({"run", false, std::nullopt, std::nullopt});
    EXPECT_EQ(image->spine()->playScale(), 1);
}

TEST_F(Wrappers, SpriteCallbackRunsOnce100msAfterTheEndAndOnlyTheLastOne) {
    auto image = std::make_shared<imagesheetloader>(context);
    image->load(testSprite(1));
    runtime.stage().insert(image->getObj());
    EXPECT_DOUBLE_EQ(image->getObj()->xScale(), 2);
    std::vector<std::string> runs;
    image->setFuncOnEnd([&] { runs.push_back("A"); });
    image->setFuncOnEnd([&] { runs.push_back("B"); });
    image->play();
    EXPECT_TRUE(image->getIsPlaying());
    // The end at 300 plus the delay of 100 puts the call at about 400: not yet at 350, done by
    // 450.
    runtime.app().advanceMs(350);  // ended at 300
    EXPECT_TRUE(runs.empty());
    runtime.app().advanceMs(100);
    EXPECT_EQ(runs, std::vector<std::string>{"B"});
    image->play();
    runtime.app().advanceMs(600);
    // The first run used up B, so a second play ends without a call.
    EXPECT_EQ(runs.size(), 1u);

    image->setFuncOnEnd([&] { runs.push_back("C"); });
    // Passing nullptr takes C away before it has had a chance to run.
    image->setFuncOnEnd(nullptr);
    image->setSequence({"fly", false, std::nullopt, std::nullopt});
    image->play();
    runtime.app().advanceMs(600);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(Wrappers, ASheetImagesDisplayObjectIsItsSprite) {
    auto image = std::make_shared<imagesheetloader>(context);
    image->load(testSprite(1));
    runtime.stage().insert(image->getObj());
    EXPECT_EQ(image->display_obj(), image->getObj());
    EXPECT_EQ(image->display_obj(), image->sprite());
    // The base operations act on it: off and dispose hide the sprite itself.
    image->off();
    EXPECT_FALSE(image->sprite()->isVisible());
    // Shown again in between, so that the next check proves dispose hides it by itself.
    image->show();
    image->dispose();
    EXPECT_FALSE(image->sprite()->isVisible());
    // Holds its own reference, because removeAll empties the image's handle and the removed sprite
    // is still to be checked.
    auto sprite = image->sprite();
    image->removeAll();
    EXPECT_EQ(image->display_obj(), nullptr);
    EXPECT_TRUE(sprite->isRemoved());
}

TEST_F(Wrappers, AReplacedEndFunctionWaitingOutItsDelayDoesNotRun) {
    auto image = std::make_shared<imagesheetloader>(context);
    image->load(testSprite(1));
    runtime.stage().insert(image->getObj());
    std::vector<std::string> runs;
    image->setFuncOnEnd([&] { runs.push_back("A"); });
    image->play();
    // The animation is over and A is due at about 400. Setting B now drops A, yet B does not
    // inherit the end already past.
    runtime.app().advanceMs(340);
    image->setFuncOnEnd([&] { runs.push_back("B"); });
    runtime.app().advanceMs(500);
    EXPECT_TRUE(runs.empty());
}

TEST_F(Wrappers, DeferredBodySwitchesAndUpdaterFreeze) {
    auto image = skeletonImage();
    image->body().setPhysics(&world, {1, 0, 0, {-10, -10, 10, -10, 10, 10, -10, 10}});
    image->body().inActiveBody();
    // Body switches wait for the next frame, so a check straight after the call still sees the old
    // state. Pausing the updater follows the same rule.
    EXPECT_TRUE(image->getObj()->bodyLink()->isBodyActive());
    runtime.app().advanceFrames(1);
    EXPECT_FALSE(image->getObj()->bodyLink()->isBodyActive());
    image->body().activeBody();
    runtime.app().advanceFrames(1);
    EXPECT_TRUE(image->getObj()->bodyLink()->isBodyActive());
    image->mover().addUpdater(400);
    image->mover().pauseUpdater();
    EXPECT_FALSE(image->obj()->updater().ifPause);
    runtime.app().advanceFrames(1);
    EXPECT_TRUE(image->obj()->updater().ifPause);
    image->body().setCollisionType("pc");
    EXPECT_EQ(image->getObj()->props()["cType"], "pc");
}

TEST_F(Wrappers, NothingRunsAfterRemoveAll) {
    auto skeleton = skeletonImage();
    skeleton->setSequence({"idle", true, std::nullopt, std::nullopt});
    skeleton->play();
    skeleton->effects().setWhite();
    skeleton->effects().setColor({255, 0, 600});
    auto sprite = std::make_shared<imagesheetloader>(context);
    sprite->load(testSprite(1));
    runtime.stage().insert(sprite->getObj());
    sprite->setFuncOnEnd([] { FAIL(); });
    sprite->play();
    sprite->effects().setWhite();
    sprite->effects().setColor({255, 0, 600});
    // Both 600 ms fades are still running as well, so removeAll has several kinds of timers to
    // cancel.
    runtime.app().advanceMs(320);  // the end has come; its function waits
    skeleton->removeAll();
    sprite->removeAll();
    EXPECT_EQ(runtime.app().timers().activeCount(), 0u);
    // One more second gives a forgotten timer, and the FAIL in the end function, the chance to go
    // off.
    runtime.app().advanceMs(1000);
}

}  // namespace
}  // namespace ov
