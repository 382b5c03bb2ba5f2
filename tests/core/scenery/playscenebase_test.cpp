/*
 * Drives playscenebase on the UI test runtime: choosing a sheet image and its descriptor, building
 * images and toggles from sheet frames, pausing named timers and taking the scene down. Each test
 * makes its own scene and calls initialize() before it uses the sheet. The helper types serve the
 * teardown tests: one logs the order in which owned children are removed, the other adds a part
 * that only its own hide() can reach. Time passes only when a test advances the app.
 */
#include "core/scenery/playscenebase.h"

#include <gtest/gtest.h>

#include "platform/app/error.h"
#include "tests/core/ui_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

struct Child : Removable {
    // Points at the test's own log, which has to outlive the scene that owns the child.
    std::vector<std::string>* log;
    std::string name;
    Child(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void off() override {}
    void removeAll() override { log->push_back(name); }
};

// A subclass whose hide also hides a part outside its group.
struct WithOutsidePart : playscenebase {
    explicit WithOutsidePart(GameContext& context) : playscenebase(context) {}
    // Not inserted into the scene's group, so hiding the group leaves it visible; only the
    // override below hides it.
    std::shared_ptr<plat::Group> outside = std::make_shared<plat::Group>();
    void hide() override {
        playscenebase::hide();
        outside->setVisible(false);
    }
};

struct PlayScene : testing::UiTest {};

TEST_F(PlayScene, DescriptorFollowsTheLanguageAndTheImageDoesNot) {
    playscenebase korean(context);
    korean.initialize();
    EXPECT_EQ(korean.sheetInfoName(), "imageAtlases.ingame");
    gateway.language = kLanguageEnglish;
    playscenebase english(context);
    english.initialize();
    EXPECT_EQ(english.sheetInfoName(), "imageAtlases.ingame_eng");
    EXPECT_EQ(english.sheet()->imagePath(), globals().resourceDirectory + "/images/ui/ingame/ingame.png");
}

TEST_F(PlayScene, ArgumentsOverrideTheClassSheet) {
    playscenebase both(context);
    both.initialize("images/bg/graveyard.png", "imageAtlases.graveyard");
    EXPECT_EQ(both.sheetInfoName(), "imageAtlases.graveyard");
    playscenebase imageOnly(context);
    imageOnly.initialize("images/bg/graveyard.png");
    // With an image alone the descriptor stays the class's own, so the two arguments fall back
    // separately.
    EXPECT_EQ(imageOnly.sheetInfoName(), "imageAtlases.ingame");
    EXPECT_EQ(imageOnly.sheet()->imagePath(), globals().resourceDirectory + "/images/bg/graveyard.png");
}

TEST_F(PlayScene, RemoveAllTearsChildrenDownLastFirstThenTheGroup) {
    std::vector<std::string> log;
    playscenebase scene(context);
    scene.initialize();
    for (const char* n : {"A", "B", "C"}) scene.own(std::make_shared<Child>(&log, n));
    // Keeps the group alive for the checks: after removeAll() the scene returns null for it, and
    // isRemoved() could not be read.
    auto group = scene.display_obj();
    plat::Runtime::current().stage().insert(group);
    scene.removeAll();
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(group->isRemoved());
    EXPECT_EQ(scene.display_obj(), nullptr);
}

TEST_F(PlayScene, ToggleTouchTwiceComesBackWithTwoCalls) {
    playscenebase scene(context);
    scene.initialize();
    std::vector<bool> calls;
    auto toggle =
        scene.newToggle("btn_auto_off", "btn_auto_on", [&](plat::DisplayObject&, bool on) { calls.push_back(on); });
    // The toggle starts off, so the first touch shows the "on" frame and passes true, and the
    // second goes back and passes false. Each touch makes exactly one call.
    toggle.touch();
    EXPECT_EQ(toggle.image->sheetFrame(), *scene.getIndex("btn_auto_on"));
    toggle.touch();
    EXPECT_EQ(toggle.image->sheetFrame(), *scene.getIndex("btn_auto_off"));
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(PlayScene, OnlyTimersPresentAtAPauseArePaused) {
    playscenebase scene(context);
    scene.initialize();
    int early = 0, late = 0;
    scene.namedTimers()["early"] = plat::performWithDelay(scene.scope(), 10, [&](const plat::TimerEvent&) { ++early; });
    scene.pause();
    // Added after pause(), so it runs although the scene is paused: pause() stops the timers it
    // finds in the map and sets no lasting state for later ones.
    scene.namedTimers()["late"] = plat::performWithDelay(scene.scope(), 10, [&](const plat::TimerEvent&) { ++late; });
    runtime.app().advanceFrames(3);
    // Three frames are enough for a 10 ms delay, as the late timer shows, so the zero here comes
    // from the pause and not from too short a wait.
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);
    scene.resume();
    runtime.app().advanceFrames(3);
    EXPECT_EQ(early, 1);
}

TEST_F(PlayScene, DisposeCancelsTimersAndHidesThroughTheSubclass) {
    WithOutsidePart scene(context);
    scene.initialize();
    int fired = 0;
    scene.namedTimers()["t"] = plat::performWithDelay(scene.scope(), 10, [&](const plat::TimerEvent&) { ++fired; });
    // Called on the base's method, yet the outside part ends up hidden, so dispose() goes through
    // the virtual hide(). Unlike removeAll(), it leaves display_obj() in place.
    scene.dispose();
    runtime.app().advanceFrames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(scene.display_obj()->isVisible());
    EXPECT_FALSE(scene.outside->isVisible());
}

TEST_F(PlayScene, WhatASubclassStartsForItsScopeEndsWithTheInstance) {
    auto scene = std::make_unique<WithOutsidePart>(context);
    scene->initialize();
    plat::App& app = runtime.app();
    int ran = 0;
    // A timer, a frame listener and a tween are all tied to the scene's scope, the three kinds of
    // work that could still run after the scene is gone. They count into a local variable, so a
    // late call would show as a number and not as a crash.
    app.performWithDelay(scene->scope(), 50, [&ran](const plat::TimerEvent&) { ++ran; });
    app.addEnterFrame(scene->scope(), [&ran](const plat::FrameEvent&) { ++ran; });
    plat::TweenParams fade;
    fade.values = {{plat::TweenProperty::Alpha, 0}};
    fade.time = 50;
    fade.onComplete = [&ran] { ++ran; };
    auto outside = scene->outside;  // outlives the instance
    app.tweens().to(scene->scope(), outside, fade);
    scene.reset();
    // 200 ms is well past the 50 ms of the timer and the fade. An alpha still at 1 shows that the
    // tween did not even take a first step.
    app.advanceMs(200);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(outside->alpha(), 1);
}

TEST_F(PlayScene, MissingFramesAssert) {
    playscenebase scene(context);
    scene.initialize();
    EXPECT_FALSE(scene.getIndex("nothing"));
    // Caught by hand because the message is checked too; FAIL() covers the case where nothing is
    // thrown.
    try {
        scene.newImage("nothing");
        FAIL();
    } catch (const plat::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("nothing is not exist!"), std::string::npos);
    }
    auto image = scene.newImage("btn_pause");
    EXPECT_THROW(scene.setImage(*image, "nothing"), plat::ScriptError);
    EXPECT_EQ(scene.newBlackBg()->contentWidth(), 960);
    // The pause image and the black background; the failed newImage("nothing") added no child.
    EXPECT_EQ(scene.display_obj()->numChildren(), 2);
}

// A resource folder whose name the system cannot take: no font is found and
// the sheet is the scene's own failure, not the file system's exception.
TEST_F(PlayScene, AResourceFolderNameTooLongForTheSystemFailsAsScriptError) {
    const std::string kept = globals().resourceDirectory;
    // One path component of 300 characters is over the 255 that common file systems accept, so
    // even asking whether a file exists there can raise an error.
    globals().resourceDirectory += "/" + std::string(300, 'r');
    playscenebase scene(context);
    EXPECT_THROW(scene.initialize(), plat::ScriptError);
    globals().resourceDirectory = kept;
}

}  // namespace
}  // namespace ov
