/*
 * Drives the sort chooser by simulated taps on top of a real UIBase that supplies its sheet and
 * display group. The chooser reports a choice through the callback given to initialize, which the
 * fixture collects in sorted, while the visible state is read from the window and the option
 * frames.
 */
#include "core/ui/sortoptions.h"
#include "tests/core/ui_fixture.h"

namespace ov {
namespace {

class SortOptionsTest : public testing::UiTest {
protected:
    void SetUp() override {
        // The owner comes first: the chooser puts its look button into the owner's display group.
        owner.initialize();
        chooser.initialize("rank", owner, [this](const std::string& kind) { sorted.push_back(kind); });
    }
    void tap(double x, double y) {
        runtime.input().touch(plat::TouchPhase::Began, x, y);
        runtime.input().touch(plat::TouchPhase::Ended, x, y);
    }
    int frameOf(const std::string& name) { return owner.sheet()->frameIndex(name); }

    // Declared before chooser, so it is destroyed after the chooser that works on it.
    UIBase owner{context, {"images/ui/inventoryscene/inventoryscene.png", "imageAtlases.inventoryscene", true}};
    SortOptions chooser;
    std::vector<std::string> sorted;
};

TEST_F(SortOptionsTest, TheCurrentOrderShowsPressedAndAChoiceSortsAndCloses) {
    chooser.on();
    EXPECT_TRUE(chooser.applyWindow()->isVisible());
    EXPECT_EQ(chooser.rankOption()->frame(), frameOf("img_apply_rank_press"));
    EXPECT_EQ(chooser.fortifyOption()->frame(), frameOf("img_apply_consolidation_out"));
    // This point lies on the fortify option; no frame is advanced, so sorting and closing happen
    // within the tap itself.
    tap(812, 151);
    EXPECT_EQ(sorted, std::vector<std::string>{"fortify"});
    EXPECT_FALSE(chooser.applyWindow()->isVisible());
    chooser.on();
    EXPECT_EQ(chooser.fortifyOption()->frame(), frameOf("img_apply_consolidation_press"));
    EXPECT_EQ(chooser.rankOption()->frame(), frameOf("img_apply_rank_out"));
}

TEST_F(SortOptionsTest, TheCatcherClosesOnlyFromTheNextFrame) {
    chooser.on();
    tap(100, 500);
    // The tap came in the same frame as on(), so the window must survive it.
    EXPECT_TRUE(chooser.applyWindow()->isVisible());
    runtime.app().advanceFrames(1);
    tap(100, 500);
    EXPECT_FALSE(chooser.applyWindow()->isVisible());
    // Closing through the catcher is not a choice, so the callback must stay silent.
    EXPECT_TRUE(sorted.empty());
}

TEST_F(SortOptionsTest, TheLookButtonOpensTheWindow) {
    EXPECT_EQ(chooser.lookButton()->parent(), owner.display_obj().get());
    runtime.input().touch(plat::TouchPhase::Began, 892, 88);
    runtime.input().touch(plat::TouchPhase::Ended, 892, 88);
    EXPECT_TRUE(chooser.applyWindow()->isVisible());
}

}  // namespace
}  // namespace ov
