// The shop screens as the executable draws them headless on placeholder art:
// dev.shops (the bar, then each shop window) and scene.lvpkgscene. Each
// named frame must show its placeholder colour where the screen puts it.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"
#include "tools/placeholder/placeholder_color.h"

namespace {

struct Shot {
    SDL_Surface* surface = nullptr;
    ~Shot() {
        if (surface) SDL_FreeSurface(surface);
    }
    // Pixels in the box whose colour is the frame's placeholder colour.
    int count(const std::string& frame, int x0, int y0, int x1, int y1, double* meanX = nullptr) const {
        const ov::placeholder::Rgba want = ov::placeholder::placeholderColor(frame);
        int n = 0;
        double sumX = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                if (std::abs(p[0] - want.r) <= 2 && std::abs(p[1] - want.g) <= 2 && std::abs(p[2] - want.b) <= 2) {
                    ++n;
                    sumX += x;
                }
            }
        }
        if (meanX) *meanX = n ? sumX / n : -1;
        return n;
    }
};

class ShopScreenshotsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new plat::TempFolder();
        const std::string art = folder->path() + "/documents";
        const std::string paint = std::string("'") + OV_PLACEHOLDER_BINARY + "' --out '" + art +
                                  "' --english --pass atlas --pass fonts > '" + folder->path() + "/paint.out' 2>&1";
        ASSERT_EQ(std::system(paint.c_str()), 0) << paint;
        const char* source = std::getenv("OV_SOURCE_DIR");
        std::ifstream in(std::string(source ? source : ".") + "/assets/settings.json");
        plat::Json settings = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        settings["documentsDirectory"] = art;
        settings["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
        std::ofstream(folder->path() + "/settings.json") << settings.dump(2);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    static void shoot(Shot& shot, const std::string& scene, int frames) {
        const std::string png = folder->path() + "/" + scene + "-" + std::to_string(frames) + ".png";
        const std::string command = std::string("'") + OV_GAME_BINARY + "' --headless --scene " + scene + " --frames " +
                                    std::to_string(frames) + " --settings '" + folder->path() + "/settings.json' --screenshot '" +
                                    png + "' > '" + png + ".out' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SDL_Surface* loaded = IMG_Load(png.c_str());
        ASSERT_NE(loaded, nullptr) << png;
        shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot.surface, nullptr);
        ASSERT_EQ(shot.surface->w, 960);
    }

    static plat::TempFolder* folder;
};

plat::TempFolder* ShopScreenshotsTest::folder = nullptr;

TEST_F(ShopScreenshotsTest, TheBarPacksItsCurrenciesAtTheTopRight) {
    Shot shot;
    shoot(shot, "dev.shops", 40);
    double stone = 0, gold = 0, dia = 0, fate = 0;
    EXPECT_GT(shot.count("icon_stone", 300, 0, 960, 60, &stone), 600);
    EXPECT_GT(shot.count("icon_gold", 300, 0, 960, 60, &gold), 600);
    EXPECT_GT(shot.count("icon_dia", 300, 0, 960, 60, &dia), 600);
    EXPECT_GT(shot.count("icon_fate", 300, 0, 960, 60, &fate), 600);
    EXPECT_LT(stone, gold);
    EXPECT_LT(gold, dia);
    EXPECT_LT(dia, fate);
    EXPECT_GT(shot.count("btn_plus_out", 300, 0, 960, 60), 3 * 500);
    EXPECT_GT(shot.count("bg_asset_right", 900, 0, 960, 60), 400);
    EXPECT_GT(shot.count("bg_asset_middle", 0, 0, 960, 60), 1000);
    EXPECT_GT(shot.count("bg_fate_time", 0, 40, 960, 80), 100);
}

TEST_F(ShopScreenshotsTest, EachShopWindowInTurn) {
    {
        Shot shot;
        shoot(shot, "dev.shops", 90);
        EXPECT_GT(shot.count("title_dia", 330, 40, 630, 100), 8000);
        EXPECT_GT(shot.count("img_monthly", 120, 120, 480, 400), 4000);
        // The sample event: double-diamond look with the limited icon.
        EXPECT_GT(shot.count("bg_price_event", 480, 120, 840, 400), 1500);
        EXPECT_GT(shot.count("icon_limited_2", 480, 120, 840, 400), 1000);
        EXPECT_GT(shot.count("btn_back_out", 840, 40, 920, 100), 1500);
    }
    {
        Shot shot;
        shoot(shot, "dev.shops", 150);
        EXPECT_GT(shot.count("title_fate", 330, 40, 630, 100), 8000);
        EXPECT_GT(shot.count("img_fate1", 120, 120, 480, 400), 5000);
        EXPECT_EQ(shot.count("title_dia", 0, 0, 960, 640), 0);
    }
    {
        Shot shot;
        shoot(shot, "dev.shops", 240);
        EXPECT_GT(shot.count("bg_goldpopup", 0, 0, 960, 640), 50000);
        EXPECT_GT(shot.count("btn_use_out", 300, 260, 480, 340), 3000);
        EXPECT_GT(shot.count("textimg_multiply3", 280, 380, 680, 540), 600);
        EXPECT_GT(shot.count("textimg_multiply10", 280, 380, 680, 540), 600);
    }
}

TEST_F(ShopScreenshotsTest, TheLevelPackageScene) {
    Shot shot;
    shoot(shot, "scene.lvpkgscene", 40);
    EXPECT_GT(shot.count("bg_rovazo", 0, 0, 960, 640), 100000);
    EXPECT_GT(shot.count("img_clerk", 60, 240, 280, 500), 30000);
    EXPECT_GT(shot.count("btn_pkgbuy_out", 90, 435, 310, 505), 3000);
    EXPECT_GT(shot.count("bg_reward_panel", 400, 0, 960, 640), 1000);
    EXPECT_GT(shot.count("icon_fate", 300, 0, 960, 60), 600);
}

}  // namespace
