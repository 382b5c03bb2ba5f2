/*
 * Checks that overlapping flashes on one group extend the brightening, which showWhite puts on the
 * group's children and not on the group itself.
 */
#include <gtest/gtest.h>

#include "core/ui/white.h"
#include "platform/runtime/runtime.h"

namespace ov {
namespace {

TEST(WhiteFlash, AFlashDuringAnotherLastsUntil100msAfterTheLast) {
    plat::TestRuntime runtime;
    White white(runtime.app());
    auto group = std::make_shared<plat::Group>();
    auto part = std::make_shared<plat::Group>();
    group->insert(part);
    white.showWhite(group);
    EXPECT_EQ(part->filter(), plat::FilterKind::Brightness);
    EXPECT_DOUBLE_EQ(part->filterIntensity(), 0.6);
    EXPECT_EQ(group->filter(), plat::FilterKind::None);
    runtime.app().advanceFrames(3);  // 50 ms
    // The second flash starts at 50 ms and so ends at 150 ms, frame 9; the first alone would have
    // ended at 100 ms, frame 6.
    white.showWhite(group);
    runtime.app().advanceFrames(5);  // 133 ms: the first flash's end has passed
    EXPECT_EQ(part->filter(), plat::FilterKind::Brightness);
    runtime.app().advanceFrames(1);  // 150 ms
    EXPECT_EQ(part->filter(), plat::FilterKind::None);
}

}  // namespace
}  // namespace ov
