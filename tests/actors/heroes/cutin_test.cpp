// The hyper cut-in: the continuation once at 1000 ms, also across a battle
// pause, the streak mover, and the art rows.

#include <gtest/gtest.h>

#include "actors/heroes/cutin.h"
#include "core/scenery/layersetter.h"
#include "platform/app/error.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

// Puts a real layer setter on the test stage, so a cut-in can be checked for the layer it joins.
// Tests may also pass no setter.
class CutIn : public testing::UiTest {
protected:
    CutIn() {
        layers.initialize();
        runtime.stage().insert(layers.display_obj());
    }
    ~CutIn() override { layers.removeAll(); }
    void ms(double n) { runtime.app().advanceMs(n); }

    layerSetter layers;
};

TEST_F(CutIn, CallsItsContinuationOnceAfterHidingAt1000Ms) {
    cutin show(context);
    show.initialize(&layers, 20002);
    EXPECT_EQ(layers.findObjLayer(*show.display_obj()), "ui_bottom");
    int calls = 0;
    bool hiddenAtCall = false;
    // The battle pauses its timers and tweens around the cut-in; the cut-in's own run on.
    runtime.app().tweens().pauseAll();
    show.run([&] {
        ++calls;
        // Visibility is read inside the continuation, since a look afterwards could not tell
        // whether hiding came first.
        hiddenAtCall = !show.display_obj()->isVisible();
    });
    EXPECT_TRUE(show.display_obj()->isVisible());
    runtime.app().advanceFrames(59);  // 983 ms
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(show.portrait()->isVisible());
    runtime.app().advanceFrames(1);  // 1000 ms
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hiddenAtCall);
    show.stop();
    ms(2000);
    EXPECT_EQ(calls, 1) << "a stop after the end calls nothing again";
    show.removeAll();
}

TEST_F(CutIn, StreaksRaceRightAndReenterWhileLooping) {
    cutin show(context);
    show.initialize(nullptr, 20001);
    ASSERT_EQ(show.movingStreaks().size(), 14u);
    for (const auto& streak : show.movingStreaks()) EXPECT_FALSE(streak->isVisible());
    show.run([] {});
    // One frame past 300 ms, when the entrance is over and the looping phase has begun.
    ms(300 + 1000.0 / 60);
    ASSERT_TRUE(show.looping());
    auto& streak = *show.movingStreaks()[1];  // rotation -9
    const double x = streak.x(), y = streak.y();
    ms(1000.0 / 60);
    // Each frame moves a streak 80 to the right. The rise is 80 times -0.18, which is -14.4; the
    // tangent of 9 degrees would give about 12.7 instead.
    EXPECT_NEAR(streak.x() - x, 80, 1e-6);
    EXPECT_NEAR(streak.y() - y, -14.4, 1e-6);
    // Brings the total to about 1033 ms, just past the end at 1000.
    ms(700);
    EXPECT_FALSE(show.display_obj()->isVisible());
    for (const auto& piece : show.movingStreaks()) EXPECT_FALSE(piece->isVisible());
    show.removeAll();
}

TEST_F(CutIn, EveryHeroHasItsArtAndOthersNone) {
    for (int charNo : {20001, 20002, 20003, 20004}) {
        cutin show(context);
        EXPECT_NO_THROW(show.initialize(nullptr, charNo)) << charNo;
        show.removeAll();
    }
    EXPECT_STREQ(cutInArtFor(20001)->bottomStreak1, "bg_archer_bottom_eff1");
    cutin none(context);
    // A number without an art row is refused on initialize, not when the cut-in runs.
    EXPECT_THROW(none.initialize(nullptr, 20005), plat::ScriptError);
}

}  // namespace
}  // namespace ov
