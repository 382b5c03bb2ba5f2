/*
 * Runs the boss warning on the app's virtual clock and checks its end callback, the turning of its
 * clocks, a second run during the first, and removal in mid-run. The fixture hands the warning a
 * layer setter and scripted random draws. The rotation test queues its draws before run(), and
 * ms() then moves time past the points of interest.
 */
#include <gtest/gtest.h>

#include "battle/effects/bosswarning.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {
namespace {

class BossWarningTest : public UiTest {
protected:
    BossWarningTest() {
        layers.initialize();
        warning.initialize(&layers);
    }
    ~BossWarningTest() override {
        warning.removeAll();
        layers.removeAll();
    }
    void ms(double n) { runtime.app().advanceMs(n); }

    layerSetter layers;
    plat::ScriptedRandom draws;
    bossWarning warning{context, draws};
};

TEST_F(BossWarningTest, CallsBackOnceAt4500Ms) {
    int calls = 0;
    warning.run([&] { ++calls; });
    ms(4450);
    EXPECT_EQ(calls, 0);
    ms(100);
    EXPECT_EQ(calls, 1);
    ms(5000);
    EXPECT_EQ(calls, 1);
}

TEST_F(BossWarningTest, NeighbouringClocksTurnOppositeWays) {
    // Alternating draws of 3000 and 5000 should give neighbours opposite signs, hence a negative
    // product below.
    for (int i = 0; i < bossWarning::kClocks; ++i) draws.push(i % 2 ? 5000 : 3000);
    warning.run({});
    ms(1500);
    for (int i = 0; i + 1 < bossWarning::kClocks; ++i) {
        const double a = warning.clocks()[i]->rotation(), b = warning.clocks()[i + 1]->rotation();
        EXPECT_LT(a * b, 0) << i;
    }
    // 1500 + 3100 = 4600 ms, just past the 4500 ms end.
    ms(3100);
    const double stopped = warning.clocks()[0]->rotation();
    ms(500);
    EXPECT_DOUBLE_EQ(warning.clocks()[0]->rotation(), stopped) << "the clocks stop at the end";
}

TEST_F(BossWarningTest, ASecondRunReplacesTheCallbackWhichRunsAtTheFirstEnd) {
    std::vector<int> calls;
    warning.run([&] { calls.push_back(1); });
    ms(1000);
    warning.run([&] { calls.push_back(2); });
    // 4550 ms after the first run but 3550 after the second, so a restarted timer would not have
    // fired yet.
    ms(3550);
    EXPECT_EQ(calls, std::vector<int>{2});
    ms(2000);
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(BossWarningTest, ASceneThatGoesMidRunIsNotTouched) {
    bool called = false;
    warning.run([&] { called = true; });
    ms(1000);
    warning.removeAll();
    ms(5000);
    EXPECT_FALSE(called);
    EXPECT_EQ(warning.display_obj(), nullptr);
}

}  // namespace
}  // namespace ov::testing
