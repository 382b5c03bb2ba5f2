// dev.cutscene and dev.walk as the executable draws them headless on
// placeholder art: each named frame shows its placeholder colour where the
// cut-scene puts it.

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
    int count(const std::string& frame, int x0, int y0, int x1, int y1) const {
        const ov::placeholder::Rgba want = ov::placeholder::placeholderColor(frame);
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                if (std::abs(p[0] - want.r) <= 2 && std::abs(p[1] - want.g) <= 2 && std::abs(p[2] - want.b) <= 2) ++n;
            }
        }
        return n;
    }
};

class DevScreenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new plat::TempFolder();
        const std::string art = folder->path() + "/documents";
        const std::string paint = std::string("'") + OV_PLACEHOLDER_BINARY + "' --out '" + art +
                                  "' --english --pass atlas --pass fonts --pass skeletons > '" + folder->path() +
                                  "/paint.out' 2>&1";
        ASSERT_EQ(std::system(paint.c_str()), 0) << paint;
        const char* source = std::getenv("OV_SOURCE_DIR");
        std::ifstream in(std::string(source ? source : ".") + "/assets/settings.json");
        plat::Json settings = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        settings["documentsDirectory"] = art;
        std::ofstream(folder->path() + "/settings.json") << settings.dump(2);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    static void shoot(Shot& shot, const std::string& scene, int frames) {
        const std::string png = folder->path() + "/" + scene + "-" + std::to_string(frames) + ".png";
        const std::string command = std::string("'") + OV_GAME_BINARY + "' --headless --scene " + scene + " --frames " +
                                    std::to_string(frames) + " --settings '" + folder->path() +
                                    "/settings.json' --screenshot '" + png + "' > '" + png + ".out' 2>&1";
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

plat::TempFolder* DevScreenshots::folder = nullptr;

// Five seconds in, the opening stands at its first speech box: the moon,
// Dee with her shadow, and the bubble over the hero.
TEST_F(DevScreenshots, TheOpeningMidScene) {
    Shot shot;
    shoot(shot, "dev.cutscene", 300);
    EXPECT_GT(shot.count("img_story_moon", 720, 50, 840, 170), 3000);
    EXPECT_GT(shot.count("intro_dee_std01", 600, 310, 680, 460), 2000);
    EXPECT_GT(shot.count("shadow", 580, 467, 700, 479), 300);
    EXPECT_GT(shot.count("bg_bubble_5", 150, 150, 450, 250), 500);
    EXPECT_GT(shot.count("pause_out", 900, 10, 950, 60), 500);
}

// The walkable part: the two arrows and the hero on the village.
TEST_F(DevScreenshots, TheWalkablePart) {
    Shot shot;
    shoot(shot, "dev.walk", 60);
    EXPECT_GT(shot.count("btn_viligearrow_out", 30, 520, 120, 610), 3000);
    EXPECT_GT(shot.count("btn_viligearrow_out", 165, 520, 255, 610), 3000);
    EXPECT_GT(shot.count("zev_body", 120, 250, 300, 450), 300);
    EXPECT_GT(shot.count("pause_out", 900, 10, 950, 60), 500);
}

}  // namespace
