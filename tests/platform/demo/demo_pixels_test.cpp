// The demo scene rendered headless (SDL offscreen driver, Mesa EGL): chosen
// pixels of frame 30, so a broken blend, filter, mask or transform shows.
// No GL here is a failure, not a skip: screenshots must work in CI.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/demo/demo_art.h"
#include "platform/demo/demo_scene.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

using demo::Rgb;

constexpr int kWidth = 960, kHeight = 640;

// Pixels are four bytes each, row after row, kWidth to a row. The size is not stored, so a Frame
// only makes sense for a picture of the window size above.
struct Frame {
    std::vector<std::uint8_t> rgba;
    Rgb at(int x, int y) const {
        // Pixel (5, 5) starts at byte (5 * 960 + 5) * 4 = 19220. Nothing checks the range: x and y
        // must lie inside the picture, and the buffer must be filled.
        const auto* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels in a box for which `match` holds.
    template <typename Match>
    int count(int x0, int y0, int x1, int y1, Match match) const {
        int n = 0;
        // The right and bottom edges are left out, so boxes that share an edge count no pixel
        // twice.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += match(at(x, y)) ? 1 : 0;
        }
        return n;
    }
};

// Needs OV_SOURCE_DIR in the environment. The demo runs with the settings file from the source
// tree, not with settings made up for the test.
Settings shippedSettings() {
    return Settings::load(std::string(std::getenv("OV_SOURCE_DIR")) + "/assets/settings.json");
}

struct Frames {
    Frame idle;  // frame 30
    Frame pressed;  // one frame after a touch went down on the button
};

// Runs the demo once and takes two pictures from the same run: one after 30 frames, the other one
// frame later with the touch held down. The hook draws the stage during the Render phase, so the
// pixels read after advanceFrames belong to the last frame advanced. The hook refers to the local
// runtime and renderer, so frames may only be advanced while both exist.
Frames renderDemo() {
    TestRuntime runtime(shippedSettings());
    Window window("demo test", kWidth, kHeight);
    Renderer renderer(kWidth, kHeight);
    runtime.app().addFrameHook(FramePhase::Render, [&] { renderer.render(runtime.stage()); });
    runtime.scenes().registerScene("platform.demo", [] { return std::make_unique<demo::DemoScene>(); });
    runtime.scenes().gotoScene("platform.demo");
    runtime.app().advanceFrames(30);
    // The first picture has to be read before the touch goes in; the second stays empty until the
    // extra frame has been drawn.
    Frames frames{{renderer.readPixels()}, {}};
    // The point is the middle of the button, the same one that the "button face" probe reads.
    runtime.input().touch(TouchPhase::Began, 880, 240);
    runtime.app().advanceFrames(1);
    frames.pressed = {renderer.readPixels()};
    return frames;
}

struct Probe {
    const char* what;
    int x, y;
    Rgb expected;
};

// Compares channel by channel, with the limit included: at the default tolerance 76 matches 79 but
// not 80. This leaves room for rounding in blends and filters.
bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string text(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

constexpr Rgb kBlack{0, 0, 0};

// Expected values follow from the blend formulas. Screen gives 1 - (1 - a)(1 - b), so grey 128
// over blue keeps blue at 255 and lifts red and green from 0 to 128. Grayscale red is 76 because
// red's usual luma weight is 0.299, and 0.299 * 255 is about 76. Several probes come in pairs, one
// inside a shape and one just outside, so a shape that is too large fails as well as one that is
// missing.
const Probe kProbes[] = {
    {"background", 5, 5, kBlack},
    {"sheet image", 80, 80, demo::kGreen},
    {"mirrored sprite, frame 2, left half", 224, 80, demo::kCyan},
    {"mirrored sprite, frame 2, right half", 256, 80, demo::kMagenta},
    {"rotated bar on its diagonal", 420, 100, demo::kWhite},
    {"beside the rotated bar (an unrotated one covers it)", 430, 80, kBlack},
    {"red under the add blend", 530, 80, demo::kRed},
    {"red + green added", 560, 80, demo::kYellow},
    {"green added over black", 590, 80, demo::kGreen},
    {"blue under the screen blend", 690, 80, demo::kBlue},
    {"grey screened over blue", 720, 80, {128, 128, 255}},
    {"grey screened over black", 750, 80, {128, 128, 128}},
    {"mesh triangle", 880, 100, demo::kOrange},
    {"beside the mesh apex", 850, 50, kBlack},
    {"grayscale red", 80, 240, {76, 76, 76}},
    {"red turned 120 degrees of hue", 240, 240, demo::kGreen},
    {"mask's white half", 370, 240, demo::kOrange},
    {"mask's black half", 420, 240, kBlack},
    {"container inside", 560, 240, demo::kCyan},
    {"container clips its child", 600, 240, kBlack},
    {"trimmed frame at its offset", 736, 224, demo::kYellow},
    {"trimmed frame's empty margin", 700, 224, kBlack},
    {"button face", 880, 240, demo::kWhite},
    {"button rim", 822, 240, demo::kBlue},
    {"yellow alone", 620, 400, demo::kYellow},
    {"yellow times cyan", 650, 400, demo::kGreen},
    {"cyan multiplied over black", 680, 400, kBlack},
};

class DemoFrame : public ::testing::Test {
protected:
    // Rendering is done once for the whole suite, since it needs a window and 31 frames. The tests
    // share the result and only read it.
    static void SetUpTestSuite() { frames_ = new Frames(renderDemo()); }
    static void TearDownTestSuite() { delete frames_; }
    static Frames* frames_;
    // Evaluated when a test's fixture is built, which googletest does after SetUpTestSuite, so
    // frames_ is already set.
    const Frame* frame_ = &frames_->idle;
};
Frames* DemoFrame::frames_ = nullptr;

TEST_F(DemoFrame, ChosenPixelsHaveTheirColours) {
    for (const Probe& p : kProbes) {
        Rgb got = frame_->at(p.x, p.y);
        EXPECT_TRUE(near(got, p.expected))
            << p.what << " at " << p.x << "," << p.y << ": " << text(got) << " instead of " << text(p.expected);
    }
}

TEST_F(DemoFrame, TextsDrawTheirGlyphsInTheirColours) {
    // The limits are loose because smoothed glyph edges mix with the background; only the
    // well-covered pixels count.
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto cyan = [](Rgb c) { return c.r < 60 && c.g > 200 && c.b > 200; };
    auto yellow = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 60; };
    // Counting pixels rather than comparing them lets glyph shapes differ a little, while missing
    // or untinted text still falls below the minimum.
    EXPECT_GT(frame_->count(280, 495, 680, 545, white), 800) << "Korean TrueType text";
    EXPECT_GT(frame_->count(300, 575, 660, 605, cyan), 300) << "English TrueType text, tinted";
    EXPECT_GT(frame_->count(140, 380, 340, 420, yellow), 300) << "bitmap-font digits, tinted";
    // Nothing of the text spills far outside its box.
    EXPECT_EQ(frame_->count(0, 495, 200, 545, white), 0);
}

TEST_F(DemoFrame, SkeletonAndSparksAreDrawn) {
    auto orange = [](Rgb c) { return near(c, demo::kOrange, 10); };
    // Red may go down to 151 because the slot's alpha darkens it over the black background.
    auto red = [](Rgb c) { return c.r > 150 && c.g < 40 && c.b < 40; };
    auto spark = [](Rgb c) { return c.r > 200 && c.g > 80 && c.b < 120; };
    // The upper arm (orange region) and forearm (red region, slot alpha) of the waving skeleton.
    EXPECT_GT(frame_->count(770, 330, 920, 490, orange), 400) << "skeleton region and mesh";
    EXPECT_GT(frame_->count(770, 330, 920, 490, red), 100) << "skeleton forearm";
    EXPECT_GT(frame_->count(340, 360, 460, 470, spark), 60) << "particle sparks";
    // This box sits directly on top of the one counted before, so sparks that kept rising would
    // show up here.
    EXPECT_EQ(frame_->count(340, 300, 460, 360, spark), 0) << "sparks fall back under gravity";
}

TEST_F(DemoFrame, APressedButtonShowsItsOverFrame) {
    // The rim point is blue in the idle picture (see kProbes), so yellow here proves that the
    // touch changed the button's frame.
    EXPECT_TRUE(near(frames_->pressed.at(822, 240), demo::kYellow)) << text(frames_->pressed.at(822, 240));
    EXPECT_TRUE(near(frames_->pressed.at(880, 240), demo::kWhite));
}

TEST(OstravineExecutable, WritesTheDemoScreenshotHeadless) {
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // picture.
    std::string out =
        (std::filesystem::temp_directory_path() / ("ov-demo-" + std::to_string(::getpid()) + ".png")).string();
    std::string command =
        std::string(OV_EXECUTABLE) + " --headless --frames 30 --scene platform.demo --screenshot " + out;
    // Zero means that the shell started the program and that the program itself reported success.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* png = IMG_Load(out.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, kWidth);
    EXPECT_EQ(png->h, kHeight);
    SDL_FreeSurface(png);
    std::filesystem::remove(out);
}

}  // namespace
}  // namespace plat
