// The diary and memories development scenes on placeholder art: each named
// frame shows its placeholder colour where the scene puts it, and the red
// run of the open chapter is drawn in the diary's red.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"
#include "story/dev/devdiary.h"
#include "story/dev/devdiaryopen.h"
#include "story/dev/devmemories.h"
#include "story/dev/devolddiary.h"
#include "tools/placeholder/placeholder_color.h"

namespace ov {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Rgb {
    int r, g, b;
};

bool near(const std::uint8_t* p, Rgb want, int tolerance) {
    return std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
           std::abs(p[2] - want.b) <= tolerance;
}

class StoryDevScenes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new plat::TempFolder();
        const std::string art = folder_->path() + "/documents";
        const std::string paint = std::string(OV_PLACEHOLDER) + " --out '" + art +
                                  "' --english --pass atlas --pass pictures --pass fonts > /dev/null 2>&1";
        ASSERT_EQ(std::system(paint.c_str()), 0) << paint;
        const char* source = std::getenv("OV_SOURCE_DIR");
        std::ifstream in(std::string(source ? source : ".") + "/assets/settings.json");
        plat::Json settings = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        settings["documentsDirectory"] = art;
        settings["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
        std::ofstream(folder_->path() + "/settings.json") << settings.dump(2);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // The last of `frames` frames of a scene.
    static Surface draw(const std::string& scene, int frames) {
        const std::string png = folder_->path() + "/" + scene + ".png";
        const std::string run = std::string(OV_EXECUTABLE) + " --headless --scene " + scene + " --frames " +
                                std::to_string(frames) + " --settings '" + folder_->path() +
                                "/settings.json' --screenshot '" + png + "' > '" + png + ".out' 2>&1";
        EXPECT_EQ(std::system(run.c_str()), 0) << run;
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (!loaded) return Surface(nullptr, SDL_FreeSurface);
        Surface shot(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        return shot;
    }
    static const std::uint8_t* at(const SDL_Surface& shot, int x, int y) {
        const double scale = shot.w / 960.0;
        return static_cast<const std::uint8_t*>(shot.pixels) + static_cast<int>(y * scale) * shot.pitch +
               static_cast<int>(x * scale) * 4;
    }
    static ::testing::AssertionResult shows(const SDL_Surface& shot, plat::Point point, const std::string& frame) {
        const placeholder::Rgba want = placeholder::placeholderColor(frame);
        const std::uint8_t* p = at(shot, static_cast<int>(point.x), static_cast<int>(point.y));
        if (near(p, {want.r, want.g, want.b}, 6)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << frame << " at (" << point.x << ", " << point.y << "): got " << int(p[0])
                                             << "," << int(p[1]) << "," << int(p[2]);
    }
    // Whether some pixel of the box has the colour.
    static bool anyIn(const SDL_Surface& shot, const plat::Bounds& box, Rgb colour) {
        for (int y = static_cast<int>(box.yMin); y < box.yMax; ++y)
            for (int x = static_cast<int>(box.xMin); x < box.xMax; ++x)
                if (near(at(shot, x, y), colour, 12)) return true;
        return false;
    }

    static plat::TempFolder* folder_;
};

plat::TempFolder* StoryDevScenes::folder_ = nullptr;

TEST_F(StoryDevScenes, TheDiaryIndexShowsTheBookItsSlotsAndTheClose) {
    Surface shot = draw(DevDiaryScene::kName, 20);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shows(*shot, DevDiaryScene::kLeftPage, "img_diary_left"));
    EXPECT_TRUE(shows(*shot, DevDiaryScene::kSlotPlate, "bg_diary_title"));
    EXPECT_TRUE(shows(*shot, DevDiaryScene::kClose, "btn_X_out"));
}

TEST_F(StoryDevScenes, AChapterAfterSomeTapsShowsItsPictureAndItsRedRun) {
    Surface shot = draw(DevDiaryScene::kPageName, 110);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shows(*shot, DevDiaryScene::kPicture, "forest"));
    EXPECT_TRUE(anyIn(*shot, DevDiaryScene::kRedRun, {182, 0, 5}));
    // The index is gone: its first slot's plate is not drawn.
    EXPECT_FALSE(shows(*shot, DevDiaryScene::kSlotPlate, "bg_diary_title"));
}

TEST_F(StoryDevScenes, TheMemoriesListShowsAnOpenedReplayAndThePageArrow) {
    Surface shot = draw(DevMemoriesScene::kName, 20);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shows(*shot, DevMemoriesScene::kBackground, "bg_memories"));
    EXPECT_TRUE(shows(*shot, DevMemoriesScene::kOpenedReplay, "btn_memories_out"));
    EXPECT_TRUE(shows(*shot, DevMemoriesScene::kRightArrow, "btn_azitarrow_out"));
}

TEST_F(StoryDevScenes, TheDiaryOpenedPopupShowsTheBookAndBothButtons) {
    Surface shot = draw(DevDiaryOpenScene::kName, 20);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shows(*shot, DevDiaryOpenScene::kBook, "img_diary_opened"));
    EXPECT_TRUE(shows(*shot, DevDiaryOpenScene::kRead, "btn_read_out"));
    EXPECT_TRUE(shows(*shot, DevDiaryOpenScene::kNotRead, "btn_notread_out"));
}

TEST_F(StoryDevScenes, TheOlderDiaryShowsItsBookAndBanner) {
    Surface shot = draw(DevOldDiaryScene::kName, 20);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shows(*shot, DevOldDiaryScene::kBook, "bg_diary"));
    EXPECT_TRUE(shows(*shot, DevOldDiaryScene::kBanner, "bg_boss_total_kr"));
}

}  // namespace
}  // namespace ov
