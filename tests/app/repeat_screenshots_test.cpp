// A run repeats itself when asked to: one seed, given on the command line or
// in the settings, plays a script to the same record and the same picture.
// Another seed draws other damage, so the picture is known to show the draws.

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/json/json_util.h"
#include "tests/app/screenshot_support.h"

namespace ov::test {
namespace {

struct PlayedRun {
    std::string record;
    std::vector<std::uint8_t> pixels;
};

class RepeatScreenshotsTest : public ScreenshotTest {
protected:
    // The development fight, a second and a half of it, then its picture;
    // each run in a folder of its own, so the script and its record read the same.
    static PlayedRun play(const std::string& name, const std::string& settingsFile, const std::string& seedArgs) {
        const std::string dir = folder->path() + "/" + name;
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/fight.play") << "wait 90\nscreenshot shot.png\n";
        const std::string command =
            "cd '" + dir + "' && '" + OV_GAME_BINARY +
            "' --headless --scene dev.combat --play fight.play --record record.txt --settings '" + settingsFile + "' " +
            seedArgs + " > out.txt 2>&1";
        PlayedRun run;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream record(dir + "/record.txt");
        run.record.assign(std::istreambuf_iterator<char>(record), {});
        Shot shot;
        SDL_Surface* loaded = IMG_Load((dir + "/shot.png").c_str());
        if (!loaded) return run;
        shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto* bytes = static_cast<const std::uint8_t*>(shot.surface->pixels);
        run.pixels.assign(bytes, bytes + shot.surface->pitch * shot.surface->h);
        return run;
    }
};

TEST_F(RepeatScreenshotsTest, OneSeedPlaysTheSameRunAndAnotherDrawsOtherwise) {
    const std::string settings = folder->path() + "/settings.json";
    std::ifstream in(settings);
    plat::Json seeded = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    seeded["development"]["seed"] = 7;
    const std::string seededSettings = folder->path() + "/seeded-settings.json";
    std::ofstream(seededSettings) << seeded.dump(2);

    const PlayedRun fromCommandLine = play("seed-7", settings, "--seed 7");
    const PlayedRun fromSettings = play("setting-7", seededSettings, "");
    const PlayedRun other = play("seed-8", settings, "--seed 8");

    ASSERT_FALSE(fromCommandLine.pixels.empty());
    EXPECT_NE(fromCommandLine.record.find("play done after"), std::string::npos) << fromCommandLine.record;
    EXPECT_EQ(fromSettings.record, fromCommandLine.record);
    EXPECT_TRUE(fromSettings.pixels == fromCommandLine.pixels) << "one seed, two pictures";
    EXPECT_FALSE(other.pixels == fromCommandLine.pixels) << "the seed does not reach the draws";
}

}  // namespace
}  // namespace ov::test
