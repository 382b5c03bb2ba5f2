// The diary and memories development scenes on placeholder art: each named
// frame shows its placeholder colour where the scene puts it, and the red
// run of the open chapter is drawn in the diary's red.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "story/dev/devdiary.h"
#include "story/dev/devdiaryopen.h"
#include "story/dev/devmemories.h"
#include "story/dev/devolddiary.h"
#include "tests/app/screenshot_support.h"

namespace ov::test {
namespace {

class StoryDevScenes : public ScreenshotTest {
protected:
    // The frame's colour at a content point (the shot is 960 wide).
    static ::testing::AssertionResult shows(const Shot& shot, plat::Point at, const std::string& frame) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (shot.count(frame, x, y, x + 1, y + 1) == 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << frame << " not at (" << x << ", " << y << ")";
    }
    // Whether some pixel of the box is of the colour.
    static bool anyIn(const Shot& shot, const plat::Bounds& box, int r, int g, int b) {
        for (int y = static_cast<int>(box.yMin); y < box.yMax; ++y) {
            for (int x = static_cast<int>(box.xMin); x < box.xMax; ++x) {
                const auto* p =
                    static_cast<const std::uint8_t*>(shot.surface->pixels) + y * shot.surface->pitch + x * 4;
                if (std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12) return true;
            }
        }
        return false;
    }
};

TEST_F(StoryDevScenes, TheDiaryIndexShowsTheBookItsSlotsAndTheClose) {
    Shot shot;
    shoot(shot, DevDiaryScene::kName, 20);
    EXPECT_TRUE(shows(shot, DevDiaryScene::kLeftPage, "img_diary_left"));
    EXPECT_TRUE(shows(shot, DevDiaryScene::kSlotPlate, "bg_diary_title"));
    EXPECT_TRUE(shows(shot, DevDiaryScene::kClose, "btn_X_out"));
}

TEST_F(StoryDevScenes, AChapterAfterSomeTapsShowsItsPictureAndItsRedRun) {
    Shot shot;
    shoot(shot, DevDiaryScene::kPageName, 110);
    EXPECT_TRUE(shows(shot, DevDiaryScene::kPicture, "forest"));
    EXPECT_TRUE(anyIn(shot, DevDiaryScene::kRedRun, 182, 0, 5));
    // The index is gone: its first slot's plate is not drawn.
    EXPECT_FALSE(shows(shot, DevDiaryScene::kSlotPlate, "bg_diary_title"));
}

TEST_F(StoryDevScenes, TheMemoriesListShowsAnOpenedReplayAndThePageArrow) {
    Shot shot;
    shoot(shot, DevMemoriesScene::kName, 20);
    EXPECT_TRUE(shows(shot, DevMemoriesScene::kBackground, "bg_memories"));
    EXPECT_TRUE(shows(shot, DevMemoriesScene::kOpenedReplay, "btn_memories_out"));
    EXPECT_TRUE(shows(shot, DevMemoriesScene::kRightArrow, "btn_azitarrow_out"));
}

TEST_F(StoryDevScenes, TheDiaryOpenedPopupShowsTheBookAndBothButtons) {
    Shot shot;
    shoot(shot, DevDiaryOpenScene::kName, 20);
    EXPECT_TRUE(shows(shot, DevDiaryOpenScene::kBook, "img_diary_opened"));
    EXPECT_TRUE(shows(shot, DevDiaryOpenScene::kRead, "btn_read_out"));
    EXPECT_TRUE(shows(shot, DevDiaryOpenScene::kNotRead, "btn_notread_out"));
}

TEST_F(StoryDevScenes, TheOlderDiaryShowsItsBookAndBanner) {
    Shot shot;
    shoot(shot, DevOldDiaryScene::kName, 20);
    EXPECT_TRUE(shows(shot, DevOldDiaryScene::kBook, "bg_diary"));
    EXPECT_TRUE(shows(shot, DevOldDiaryScene::kBanner, "bg_boss_total_kr"));
}

}  // namespace
}  // namespace ov::test
