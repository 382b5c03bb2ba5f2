// The currency bar's once-a-second tick allocates nothing once warm: every
// hub screen shows the bar, and per-frame code allocates nothing.

#include <gtest/gtest.h>

#include "bench/alloc/allocation_counter.h"
#include "screens/shop/assetinfo.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {
namespace {

class AssetInfoAllocationsTest : public ScreensTest {
protected:
    ~AssetInfoAllocationsTest() override {
        bar.stop();
        bar.removeAll();
    }
    ShopWindows windows;
    AssetInfoBar bar{*context, *net, windows};
};

TEST_F(AssetInfoAllocationsTest, TheTickAllocatesNothingWhileFateCountsDown) {
    // Charging: the countdown text changes with every tick.
    loadPlayer(1, {{"stamina", 4}, {"stamina_chargedAt", 1700000000 - 10}});
    bar.initialize();
    bar.run();
    rt.app().advanceMs(2000);
    const std::string before = bar.pieces().fateTime->text();
    bench::CountAllocations count;
    rt.app().advanceMs(3000);
    const bench::AllocationTally tally = count.tally();
    EXPECT_NE(bar.pieces().fateTime->text(), before) << "the ticks ran";
    EXPECT_EQ(tally.ours, 0u) << tally.oursBytes << " bytes";
}

}  // namespace
}  // namespace ov::test
