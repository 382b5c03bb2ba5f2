/*
 * Drives a Spine object through the test runtime's clock and reads back the arm's rotation, the
 * number of completions and the display parts. Apart from the option checks, each test calls
 * make() first, which initializes the spine from the JSON file written by the base fixture and
 * hooks up the completion counter, then chooses a sequence and plays it. The expected counts
 * follow from the lengths in that skeleton: 1000 ms for "run" and 500 ms for "idle".
 */
#include "core/scenery/spine.h"

#include <gtest/gtest.h>

#include "platform/app/error.h"
#include "tests/core/scenery/spine_fixture.h"

namespace ov {
namespace {

struct SpineObject : testing::SkeletonTest {
    Spine spine{context};
    int completions = 0;
    // No skin list and an empty one are passed on as different values. looseAlpha becomes the
    // alpha option, which shows on attachments loaded from loose files and not on sheet frames.
    void make(std::optional<std::vector<std::string>> skins = std::nullopt, double looseAlpha = 1) {
        SpineOptions o;
        o.jsonFile = "spine/test.json";
        o.imageSheet = "images/bg/graveyard.png";
        o.imageSheetLua = "imageAtlases.graveyard";
        o.optionFolder = "images/charoptions/";
        o.skins = std::move(skins);
        o.alpha = looseAlpha;
        spine.initialize(o);
        spine.setOnComplete([this] { ++completions; });
    }
    // "run" turns the arm from 0 to 90 degrees and "idle" from 0 to 10, so a changed value means
    // that animation time has moved.
    double armRotation() { return spine.skeleton().bone("arm").rotation; }
};

TEST_F(SpineObject, PlayScaleTwoHalvesTheAnimation) {
    make();
    spine.setSequence("run", false);
    spine.setPlayScale(2);
    spine.play();
    // At double speed the 1000 ms of "run" take 500 ms: 450 is just short of the end and 550 just
    // past it.
    ms(450);
    EXPECT_EQ(completions, 0);
    ms(100);
    EXPECT_EQ(completions, 1);
    spine.setPlayScale(std::nullopt);
    EXPECT_EQ(spine.playScale(), 1);
}

TEST_F(SpineObject, PausedSpanIsSkipped) {
    make();
    spine.setSequence("run", false);
    spine.play();
    ms(500);
    spine.pause();
    const double pose = armRotation();
    ms(3000);
    EXPECT_EQ(completions, 0);
    spine.resume();
    EXPECT_NEAR(armRotation(), pose, 1e-9);
    // Only playing time counts: 500 + 450 = 950 ms is still short of 1000, and another 120 ms
    // passes it. The 3000 ms spent in pause add nothing.
    ms(450);
    EXPECT_EQ(completions, 0);
    ms(120);
    EXPECT_EQ(completions, 1);
}

TEST_F(SpineObject, LoopingCompletesEveryCycle) {
    make();
    spine.setSequence("idle", true);
    spine.play();
    // Cycles end at 500, 1000 and 1500 ms; the fourth would end at 2000.
    ms(1550);
    EXPECT_EQ(completions, 3);
}

TEST_F(SpineObject, SetSequenceWithoutPlayStandsStill) {
    make();
    spine.setSequence("run", false);
    spine.play();
    ms(300);
    // Choosing a sequence ends the playback in progress, and the new one waits for its own play().
    spine.setSequence("idle", true);
    EXPECT_FALSE(spine.isPlaying());
    const double pose = armRotation();
    ms(500);
    EXPECT_DOUBLE_EQ(armRotation(), pose);
    EXPECT_EQ(completions, 0);
}

TEST_F(SpineObject, FlipNothingKeepsFalseClears) {
    make();
    spine.setSequence("run", false, true);
    EXPECT_TRUE(spine.skeleton().flipX());
    // Leaving out the third argument keeps the flip as it was; only an explicit false clears it.
    spine.setSequence("run", false);
    EXPECT_TRUE(spine.skeleton().flipX());
    spine.setSequence("run", false, false);
    EXPECT_FALSE(spine.skeleton().flipX());
}

TEST_F(SpineObject, StopForgetsTheCallback) {
    make();
    spine.setSequence("idle", true);
    spine.play();
    // stop() also drops the callback set in make(). The 1200 ms after the second play() cover two
    // full cycles of "idle", and neither is counted.
    spine.stop();
    spine.play();
    ms(1200);
    EXPECT_EQ(completions, 0);
}

TEST_F(SpineObject, SetLookSkipsAMissingSkinAndRestartsTheAnimation) {
    make(std::vector<std::string>{});
    spine.setSequence("run", false);
    spine.play();
    ms(600);
    testing::ConsoleCapture console;
    // The unknown skin is reported and skipped, and the next one in the list is still applied. The
    // arm, well into its turn after 600 ms, goes back to 0 while playback goes on.
    spine.setLook({"nohat", "hatA"});
    EXPECT_TRUE(console.printed("spine/test.json nohat skin is not Exitst!"));
    EXPECT_NEAR(armRotation(), 0, 1e-9);
    EXPECT_TRUE(spine.isPlaying());
    // The hat slot has no attachment of its own in the setup; it gets one from the key at time 0
    // of "run", so the animation has to advance before the slot is read.
    ms(100);
    ASSERT_TRUE(spine.skeleton().slot("hat").attachment);
    EXPECT_EQ(spine.skeleton().slot("hat").attachment->path, "graveyardtree_02");
    EXPECT_EQ(spine.display_obj()->parts().size(), 2u);
}

TEST_F(SpineObject, LooseAttachmentComesFromTheOptionFolder) {
    make(std::vector<std::string>{"hatB"}, 0.5);
    // "idle" has no attachment key for the hat, so "run" is needed to get the second part.
    spine.setSequence("run", true);
    spine.play();
    ms(50);
    const auto& parts = spine.display_obj()->parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_DOUBLE_EQ(parts[0]->alpha(), 1);  // the body, a sheet frame
    EXPECT_DOUBLE_EQ(parts[1]->alpha(), 0.5);  // the hat, a loose file
    spine.setGrayScale(true);
    for (const auto& part : spine.display_obj()->parts()) EXPECT_EQ(part->filter(), plat::FilterKind::Grayscale);
}

TEST_F(SpineObject, OptionsMustBeTexts) {
    SpineOptions o;
    o.jsonFile = "spine/test.json";
    o.imageSheetLua = "imageAtlases.graveyard";
    // The image sheet is still unset here. It is filled in before the next check, so that only the
    // JSON path, which climbs out of its folder, can cause the second error.
    EXPECT_THROW(spine.initialize(o), plat::ScriptError);
    o.imageSheet = "images/bg/graveyard.png";
    o.jsonFile = "../outside.json";
    EXPECT_THROW(spine.initialize(o), plat::ScriptError);
}

TEST_F(SpineObject, RemoveAllLeavesNoTimer) {
    make();
    spine.setSequence("idle", true);
    spine.play();
    spine.removeAll();
    EXPECT_EQ(runtime.app().timers().activeCount(), 0u);
    // Nothing is expected after this; the extra time gives a leftover callback the chance to run.
    ms(100);
}

}  // namespace
}  // namespace ov
