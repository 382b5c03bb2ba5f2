/*
 * Checks the small meter at the top of the stage that shows a frame rate and two memory figures.
 * The byte counts come from functions handed in, so the expected text is exact. The text refreshes
 * once a second, and taps switch its look and refresh rate.
 */
#include <gtest/gtest.h>

#include "core/ui/performance.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

class PerformanceTest : public testing::UiTest {
protected:
    // The readings are cut, not rounded: 12.345678 shows as 12.34, and the 5 bytes beyond 2048 KB
    // disappear.
    performance meter{runtime, {[] { return std::size_t{12'345'678}; }, [] { return std::size_t{2048 * 1024 + 5}; }}};
};

TEST_F(PerformanceTest, BarAndTextAtTheTopCentreWithTheFirstReading) {
    meter.newPerformanceMeter();
    EXPECT_EQ(meter.text()->text(), "00 00.00 000");
    EXPECT_DOUBLE_EQ(meter.bg()->x(), 480);
    EXPECT_DOUBLE_EQ(meter.bg()->y(), 25);
    EXPECT_DOUBLE_EQ(meter.bg()->width(), 100);
    EXPECT_EQ(meter.text()->parent(), &runtime.stage());
}

TEST_F(PerformanceTest, RefreshesEverySecondWithTheThreeFigures) {
    meter.newPerformanceMeter();
    runtime.app().advanceMs(1000);
    // 60000 / 1000 ms; 12,345,678 bytes -> 12.34 MB; 2 MiB + 5 bytes -> 2048 KB.
    EXPECT_EQ(meter.text()->text(), "60 12.34 2048");
    auto cover = std::make_shared<plat::Group>();
    runtime.stage().insert(cover);
    runtime.app().advanceMs(1000);
    // A refresh also brings the text back above objects added since the last one.
    EXPECT_EQ(runtime.stage().children().back(), meter.text());
}

TEST_F(PerformanceTest, TapsDimThenAddTheEveryFrameRefresh) {
    meter.newPerformanceMeter();
    meter.text()->deliverTap({});
    EXPECT_DOUBLE_EQ(meter.text()->alpha(), 0.01);
    runtime.app().advanceFrames(5);
    // Five frames pass without a refresh while dimmed; after the second tap a single frame is
    // enough to change the text.
    EXPECT_EQ(meter.text()->text(), "00 00.00 000");
    meter.text()->deliverTap({});
    EXPECT_DOUBLE_EQ(meter.text()->alpha(), 1);
    runtime.app().advanceFrames(1);
    EXPECT_NE(meter.text()->text(), "00 00.00 000");
}

}  // namespace
}  // namespace ov
