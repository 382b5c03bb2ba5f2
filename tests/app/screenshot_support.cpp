/*
 * Paints placeholder art into a temporary folder once per suite and writes settings there that
 * point the game at it. Each shot then runs the game as a child process, which leaves a PNG to be
 * loaded and searched by colour. The static folder ties the steps together: SetUpTestSuite must
 * fill it before shoot builds its paths, and TearDownTestSuite deletes it.
 */
#include "tests/app/screenshot_support.h"

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>

#include "platform/json/json_util.h"
#include "tools/placeholder/placeholder_color.h"

namespace ov::test {

plat::TempFolder* ScreenshotTest::folder = nullptr;

Shot::~Shot() {
    if (surface) SDL_FreeSurface(surface);
}

int Shot::count(const std::string& frame, int x0, int y0, int x1, int y1, double* meanX, double* meanY) const {
    // A failed assertion in shoot returns from shoot alone, so the test may go on to count with no
    // surface; the result is then 0 and the means stay untouched.
    if (!surface) return 0;
    const placeholder::Rgba want = placeholder::placeholderColor(frame);
    int n = 0;
    double sumX = 0, sumY = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            // Each channel may be off by 2 and alpha is ignored: with a wanted red of 100, 98 to
            // 102 pass and 103 does not.
            if (std::abs(p[0] - want.r) <= 2 && std::abs(p[1] - want.g) <= 2 && std::abs(p[2] - want.b) <= 2) {
                ++n;
                sumX += x;
                sumY += y;
            }
        }
    }
    if (meanX) *meanX = n ? sumX / n : -1;
    if (meanY) *meanY = n ? sumY / n : -1;
    return n;
}

void ScreenshotTest::SetUpTestSuite() {
    folder = new plat::TempFolder();
    const std::string art = folder->path() + "/documents";
    const std::string paint = std::string("'") + OV_PLACEHOLDER_BINARY + "' --out '" + art +
                              "' --english --pass atlas --pass pictures --pass fonts --pass skeletons > '" +
                              folder->path() + "/paint.out' 2>&1";
    ASSERT_EQ(std::system(paint.c_str()), 0) << paint;
    const char* source = std::getenv("OV_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/assets/settings.json");
    plat::Json settings = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    settings["documentsDirectory"] = art;
    settings["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
    std::ofstream(folder->path() + "/settings.json") << settings.dump(2);
}

void ScreenshotTest::TearDownTestSuite() {
    delete folder;
    folder = nullptr;
}

void ScreenshotTest::shoot(Shot& shot, const std::string& scene, int frames) {
    const std::string png = folder->path() + "/" + scene + "-" + std::to_string(frames) + ".png";
    const std::string command = std::string("'") + OV_GAME_BINARY + "' --headless --scene " + scene + " --frames " +
                                std::to_string(frames) + " --settings '" + folder->path() +
                                "/settings.json' --screenshot '" + png + "' > '" + png + ".out' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << png;
    // RGBA32 puts the bytes in the order R, G, B, A on every platform, which count relies on when
    // it steps 4 bytes a pixel and reads p[0] to p[2].
    shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot.surface, nullptr);
    ASSERT_EQ(shot.surface->w, 960);
}

}  // namespace ov::test
