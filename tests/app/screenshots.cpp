/*
 * Gives tests pictures of the game drawn on placeholder art, reporting trouble by exception or
 * return value instead of by test assertions. Building a ScreenshotFolder paints the art and
 * writes settings that name it; shoot then runs the game against those settings and hands the PNG
 * to a Shot, which owns the surface and counts its pixels by colour.
 */
#include "tests/app/screenshots.h"

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/json/json_util.h"
#include "tools/placeholder/placeholder_color.h"

namespace ov::test {

Shot::~Shot() {
    if (surface) SDL_FreeSurface(surface);
}

int Shot::count(const std::string& frame, int x0, int y0, int x1, int y1, double* meanX, double* meanY) const {
    if (!surface) return 0;
    const placeholder::Rgba want = placeholder::placeholderColor(frame);
    int n = 0;
    double sumX = 0, sumY = 0;
    // The box is half-open, so 0 to 960 covers columns 0 to 959. It is not clipped to the surface,
    // so it must lie inside the picture.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            if (std::abs(p[0] - want.r) <= 2 && std::abs(p[1] - want.g) <= 2 && std::abs(p[2] - want.b) <= 2) {
                ++n;
                sumX += x;
                sumY += y;
            }
        }
    }
    // With no match the mean is -1, a place no pixel has, which also avoids dividing by zero.
    if (meanX) *meanX = n ? sumX / n : -1;
    if (meanY) *meanY = n ? sumY / n : -1;
    return n;
}

ScreenshotFolder::ScreenshotFolder(const std::string& passes) {
    const std::string art = folder_.path() + "/documents";
    const std::string paint = std::string("'") + OV_PLACEHOLDER_BINARY + "' --out '" + art + "' --english " + passes +
                              " > '" + folder_.path() + "/paint.out' 2>&1";
    // Throwing from the constructor means no ScreenshotFolder exists without its art; the
    // temporary folder member is already built and is destroyed on the way out.
    if (std::system(paint.c_str()) != 0) throw std::runtime_error("painting failed: " + paint);
    const char* source = std::getenv("OV_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/assets/settings.json");
    plat::Json settings = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    settings["documentsDirectory"] = art;
    settings["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
    std::ofstream(folder_.path() + "/settings.json") << settings.dump(2);
}

bool ScreenshotFolder::shoot(Shot& shot, const std::string& scene, int frames, std::string* failure) const {
    const std::string png = folder_.path() + "/" + scene + "-" + std::to_string(frames) + ".png";
    const std::string command = std::string("'") + OV_GAME_BINARY + "' --headless --scene " + scene + " --frames " +
                                std::to_string(frames) + " --settings '" + folder_.path() +
                                "/settings.json' --screenshot '" + png + "' > '" + png + ".out' 2>&1";
    auto fail = [&](const std::string& what) {
        if (failure) *failure = what + ": " + command;
        return false;
    };
    if (std::system(command.c_str()) != 0) return fail("the run failed");
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return fail("no screenshot");
    // The conversion makes a second surface, so the loaded one is freed here and the Shot frees
    // the converted one. Pass a fresh Shot, since its old pointer is overwritten.
    shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!shot.surface || shot.surface->w != 960) return fail("not a 960-wide picture");
    return true;
}

}  // namespace ov::test
