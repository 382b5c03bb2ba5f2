// The renderer's batching and the letterbox that maps the window to content.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/app.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/input/input.h"
#include "platform/display/sprite.h"
#include "platform/display/texture.h"
#include "platform/render/png.h"
#include "platform/render/gl_api.h"
#include "platform/render/letterbox.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// The window's size, a point in it, and the content point which that should become.
struct LetterboxCase {
    double windowW, windowH;
    Point window, content;
};

TEST(Letterbox, MapsWindowPointsIntoTheContentArea) {
    // In the 1920x1280 window the scale is 2, so its far corner lands on the content's far corner.
    // In the 480x320 window it is 0.5, and 240 / 0.5 gives 480.
    const LetterboxCase cases[] = {
        {960, 640, {480, 320}, {480, 320}},   {1920, 1280, {1920, 1280}, {960, 640}},
        {1280, 640, {160, 0}, {0, 0}},  // bars left and right: 160 each
        {1280, 640, {1120, 640}, {960, 640}}, {960, 1000, {0, 180}, {0, 0}},  // bars above and below
        {480, 320, {240, 160}, {480, 320}},
    };
    for (const auto& c : cases) {
        Point p = Letterbox::fit(c.windowW, c.windowH, 960, 640).toContent(c.window);
        EXPECT_NEAR(p.x, c.content.x, 1e-9) << c.windowW << "x" << c.windowH;
        EXPECT_NEAR(p.y, c.content.y, 1e-9) << c.windowW << "x" << c.windowH;
    }
}

// Members are built in the order written and destroyed in reverse, so the renderer lives wholly
// within the window's lifetime. Keep the window first: GL calls need a current context.
class RendererTest : public ::testing::Test {
protected:
    Window window{"renderer test", 960, 640};
    Renderer renderer{960, 640};
    std::shared_ptr<Group> root = make<Group>();

    // The rect is already in the root when it is returned, so a test can go on changing it in
    // place. Insertion order is drawing order, and the batching tests rely on that.
    std::shared_ptr<Rect> rect(BlendMode blend = BlendMode::Normal) {
        auto r = make<Rect>(10, 10);
        r->setBlendMode(blend);
        root->insert(r);
        return r;
    }
};

TEST_F(RendererTest, OneDrawCallPerRunOfTheSameState) {
    // Fifty rects of two triangles each make the 100 triangles, all in one call because nothing
    // about their state differs.
    for (int i = 0; i < 50; ++i) rect();
    renderer.render(*root);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrame().triangles, 100);

    // These join the fifty already in the root. The plain rect after the two added ones cannot go
    // back into the first run, since that would change what is drawn over what, so it costs a call
    // of its own.
    rect(BlendMode::Add);
    rect(BlendMode::Add);
    rect();
    rect()->setFilter(FilterKind::Grayscale, 1);
    renderer.render(*root);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 4);  // normal run, add run, normal, filtered
}

TEST_F(RendererTest, HiddenAndTransparentObjectsAreNotDrawn) {
    // Both rects stay in the root; one is skipped for its visibility and the other for its alpha,
    // so not even an empty batch may be counted.
    rect()->setVisible(false);
    rect()->setAlpha(0);
    renderer.render(*root);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
}

TEST_F(RendererTest, AlphaAndTintMultiplyIntoTheColour) {
    auto r = make<Rect>(960, 640);
    // Anchored at its top left corner, the rect covers the whole content, so the very first pixel
    // of the read-back lies inside it.
    r->setAnchor(0, 0);
    r->setFillColor(Color::rgb255(255, 128, 0));
    // The alpha is set on the group and not on the rect, so the test also shows that a parent's
    // alpha reaches its children.
    root->setAlpha(0.5);
    root->insert(r);
    renderer.render(*root, Color{0, 0, 1, 1});
    auto pixels = renderer.readPixels();
    // Half of red 255 is about 128, half of green 128 is 64, and half of the blue background is
    // left at about 128. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(pixels[0], 128, 2);  // half red over blue
    EXPECT_NEAR(pixels[1], 64, 2);
    EXPECT_NEAR(pixels[2], 128, 2);
}

TEST_F(RendererTest, FramesRenderedBackToBackEachReadBackTheirOwnPicture) {
    // Frames queue up to two deep; a read-back must still see the latest one.
    auto r = make<Rect>(960, 640);
    r->setAnchor(0, 0);
    root->insert(r);
    // Twelve frames keep the colour in range: the last one has red 220 and green 35.
    for (int frame = 0; frame < 12; ++frame) {
        const int red = frame * 20;
        r->setFillColor(Color::rgb255(red, 255 - red, 0));
        renderer.render(*root);
        // Reading just the frames 2, 5, 8 and 11 lets two frames go by unread before each read.
        // Neighbouring frames differ by 20 in red and green, so a picture one frame old is far
        // outside the tolerance of 1.
        if (frame % 3 != 2) continue;
        auto pixels = renderer.readPixels();
        EXPECT_NEAR(pixels[0], red, 1) << "frame " << frame;
        EXPECT_NEAR(pixels[1], 255 - red, 1) << "frame " << frame;
    }
}

TEST_F(RendererTest, OtherGlCodeMovingTheBufferBindingsDoesNotStaleTheFrame) {
    auto r = make<Rect>(960, 640);
    r->setAnchor(0, 0);
    r->setFillColor(Color::rgb255(255, 0, 0));
    root->insert(r);
    renderer.render(*root);
    // Someone else's buffer is bound between frames (a second program, a benchmark's reference).
    gl::Api gl = gl::load();
    GLuint foreign = 0;
    gl.GenBuffers(1, &foreign);
    // The foreign buffer is left bound on purpose while the next frame is rendered. If the
    // renderer took its own buffer to be still bound, the new vertices would go into this one.
    gl.BindBuffer(GL_ARRAY_BUFFER, foreign);
    r->setFillColor(Color::rgb255(0, 255, 0));
    r->setSize(480, 640);  // a new shape too: drawing from the old vertices shows
    renderer.render(*root);
    auto pixels = renderer.readPixels();
    gl.DeleteBuffers(1, &foreign);
    // The first pixel lies inside both the old and the new shape, so it tells the colours apart:
    // red would mean the old vertices were drawn.
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 255);
    // The offset of column 900 in the first row, at four bytes a pixel. That is right of the new
    // edge at 480, and one byte further on is the green channel.
    const std::size_t right = 900 * 4;
    EXPECT_EQ(pixels[right + 1], 0) << "the right half is outside the new rect";
}

TEST_F(RendererTest, EachBatchDrawsItsOwnPartOfTheFramesOneUpload) {
    // Alternating blends make every rect a batch of its own; a batch drawn
    // from another's range of the vertices shows the wrong colour or place.
    const int kRects = 6;
    for (int i = 0; i < kRects; ++i) {
        auto r = make<Rect>(100, 100);
        r->setAnchor(0, 0);
        // The rects start at 0, 150, 300 and so on up to 750 and are 100 wide, which leaves a gap
        // of 50 after each and keeps the last within the 960 columns.
        r->setPosition(i * 150, 0);
        // With six rects, red runs from 0 to 200 and green from 255 down to 55, so no two rects
        // share a colour and none of them is without green.
        r->setFillColor(Color::rgb255(40 * i, 255 - 40 * i, i % 2 ? 255 : 0));
        r->setBlendMode(i % 2 ? BlendMode::Add : BlendMode::Normal);  // added over black: the same colour
        root->insert(r);
    }
    renderer.render(*root);
    EXPECT_EQ(renderer.lastFrame().drawCalls, kRects);
    auto pixels = renderer.readPixels();
    for (int i = 0; i < kRects; ++i) {
        // Both samples are in row 50, halfway down the rects. For rect 2 they are column 350, the
        // middle of the rect, and column 425, the middle of the gap to its right.
        const std::size_t inside = (50 * 960 + i * 150 + 50) * 4, between = (50 * 960 + i * 150 + 125) * 4;
        EXPECT_EQ(pixels[inside], 40 * i) << "rect " << i;
        EXPECT_EQ(pixels[inside + 1], 255 - 40 * i) << "rect " << i;
        EXPECT_EQ(pixels[inside + 2], i % 2 ? 255 : 0) << "rect " << i;
        // Green is the channel to test in the gaps because each rect has at least 55 of it, so a
        // rect drawn in the wrong place cannot go unnoticed there.
        EXPECT_EQ(pixels[between + 1], 0) << "right of rect " << i;
    }
}

TEST_F(RendererTest, AFilesPixelsLeaveMemoryOnceUploadedAndComeBackWhenAskedFor) {
    TempFolder folder;
    const std::string file = folder.path() + "/picture.png";
    std::vector<std::uint8_t> rgba;
    // The index splits into a column, i % 64, and a row, i / 64. Red follows the column up to 252
    // and green the row up to 248, so every pixel is different and a shifted or flipped picture
    // would be caught.
    for (int i = 0; i < 64 * 32; ++i)
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(i % 64 * 4), static_cast<std::uint8_t>(i / 64 * 8), 90, 255});
    writePng(file, rgba, 64, 32);
    auto image = Image::fromFile(file);
    image->setAnchor(0, 0);
    root->insert(image);
    // Taken after the image is made but before it is first rendered. The check below expects the
    // render to add the picture's 64 * 32 * 4 = 8192 bytes, so moving this line past the render
    // would break it.
    const std::size_t before = TextureCache::shared().liveBytes();
    renderer.render(*root);
    const auto& texture = image->texture();
    EXPECT_FALSE(texture->decoded());  // the GL holds the copy that is drawn
    EXPECT_EQ(TextureCache::shared().liveBytes(), before + 64 * 32 * 4);  // and still counted
    // The first read comes from the frame that uploaded the texture. The second render starts with
    // no decoded pixels in memory, so an equal picture must come from the uploaded copy.
    auto shown = renderer.readPixels();
    renderer.render(*root);
    EXPECT_EQ(renderer.readPixels(), shown);  // a frame later, drawn from the GL's copy alone
    for (int y = 0; y < 32; ++y) {
        // The same picture pixel, column 10 of row y, in two layouts: rows of 960 pixels in the
        // frame and rows of 64 in the source. The image is drawn unscaled at the top left corner,
        // so the columns and rows agree.
        const std::size_t at = (static_cast<std::size_t>(y) * 960 + 10) * 4, in = (y * 64 + 10) * 4;
        EXPECT_EQ(std::vector<std::uint8_t>(shown.begin() + at, shown.begin() + at + 4),
                  std::vector<std::uint8_t>(rgba.begin() + in, rgba.begin() + in + 4))
            << "row " << y;
    }
    EXPECT_EQ(texture->pixels(), rgba);  // decoded again from the file
    // A picture made in memory has no file to come back from: it keeps its pixels.
    auto made = std::make_shared<Texture>(2, 1, std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255});
    // Rendering uploads this texture as well, so the checks after it show that an upload alone
    // does not cost a texture its pixels.
    root->insert(make<Image>(made, 2, 1));
    renderer.render(*root);
    EXPECT_TRUE(made->decoded());
    EXPECT_EQ(made->pixels(), (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(Png, BothCompressionsKeepEveryPixel) {
    TempFolder folder;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            // Red and green stay below 256 at this size, with 190 and 252 as their largest values.
            // The product x * y does not, hence the remainder.
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 4),
                                     static_cast<std::uint8_t>((x * y) % 256), 255});
        }
    }
    for (PngCompression compression : {PngCompression::Small, PngCompression::Fast}) {
        // Two different names, so that a texture cached for the first file cannot stand in for the
        // second one.
        const std::string file = folder.path() + (compression == PngCompression::Fast ? "/fast.png" : "/small.png");
        writePng(file, rgba, 96, 64, compression);
        auto texture = TextureCache::shared().get(file);
        EXPECT_EQ(texture->width(), 96);
        EXPECT_EQ(texture->pixels(), rgba) << file;
    }
    // Two ways to fail, both with an exception: the folder in the path is not created for the
    // caller, and a buffer of 96 * 64 * 4 = 24576 bytes is too short for the 24960 that 65 rows
    // need.
    EXPECT_THROW(writePng(folder.path() + "/no/such/folder.png", rgba, 96, 64), std::runtime_error);
    EXPECT_THROW(writePng(folder.path() + "/short.png", rgba, 96, 65), std::runtime_error);
}

// The held flag matters for motion alone, where it fills the mask of pressed buttons; a press or
// release names the left button regardless. The other fields stay zero, so the event counts as
// coming from an ordinary mouse.
void pushMouse(Uint32 type, int x, int y, bool held) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL copies the event into its queue, so the local may go out of scope before the queue is
    // pumped.
    SDL_PushEvent(&e);
}

TEST_F(RendererTest, TheLeftMouseButtonDrivesTouchZero) {
    App app(std::make_unique<VirtualClock>());
    Input input(root);
    auto pad = make<Rect>(200, 200);
    // The pad is 200 points across and centred on its position, so it covers 0 to 200 both ways.
    // The hover at 50,50 therefore lies on it too, and its silence comes from the missing button
    // and not from a miss.
    pad->setPosition(100, 100);
    root->insert(pad);
    std::vector<std::string> seen;
    pad->addTouchListener([&](const TouchEvent& e) {
        seen.push_back(std::string(touchPhaseName(e.phase)) + " " + std::to_string(int(e.x)) + "," +
                       std::to_string(int(e.y)));
        return true;
    });
    pushMouse(SDL_MOUSEMOTION, 50, 50, false);  // hovering is not touching
    pushMouse(SDL_MOUSEBUTTONDOWN, 120, 90, true);
    pushMouse(SDL_MOUSEMOTION, 130, 95, true);
    pushMouse(SDL_MOUSEBUTTONUP, 130, 95, false);
    // Nothing has reached the input until here: one call empties the queue and delivers the events
    // in the order they were pushed.
    window.pumpEvents(app, &input);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 120,90", "moved 130,95", "ended 130,95"}));
}

// The touch device is the same for every finger, so the finger id alone tells them apart. The
// place is a fraction of the window.
void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

TEST_F(RendererTest, TwoFingersHoldTwoPadsAtOnceAndTheMouseMadeFromThemIsDropped) {
    App app(std::make_unique<VirtualClock>());
    Input input(root);
    // Two touches are held at the same time below, so the input must be told to take more than one
    // before the events are pumped.
    input.setMultitouch(true);
    std::vector<std::string> seen;
    // The pads span 0 to 200 and 500 to 700, so no touch can fall on both. The listener copies x,
    // which is gone after the loop turn, but refers to the log, which outlives it.
    for (double x : {100.0, 600.0}) {
        auto pad = make<Rect>(200, 200);
        pad->setPosition(x, 300);
        root->insert(pad);
        pad->addTouchListener([&seen, x](const TouchEvent& e) {
            seen.push_back(std::to_string(int(x)) + " " + touchPhaseName(e.phase) + " " + std::to_string(e.id));
            return true;
        });
    }
    // Dividing by 960 and 640 turns the pad's centre into window fractions; the window has the
    // content's size, so nothing is scaled on the way back.
    pushFinger(SDL_FINGERDOWN, 11, 100.0f / 960, 300.0f / 640);
    SDL_Event made{};
    made.type = SDL_MOUSEBUTTONDOWN;
    // This id marks a mouse event that SDL makes out of a touch. The press lies on the first pad,
    // so if it were let through the log would gain a "100 began 0".
    made.button.which = SDL_TOUCH_MOUSEID;
    made.button.button = SDL_BUTTON_LEFT;
    made.button.x = 100;
    made.button.y = 300;
    SDL_PushEvent(&made);
    pushFinger(SDL_FINGERDOWN, 12, 600.0f / 960, 300.0f / 640);
    // The second finger lifts first, which shows that each release goes to the pad and id of its
    // own finger and not simply to the oldest touch.
    pushFinger(SDL_FINGERUP, 12, 600.0f / 960, 300.0f / 640);
    pushFinger(SDL_FINGERUP, 11, 100.0f / 960, 300.0f / 640);
    window.pumpEvents(app, &input);
    EXPECT_EQ(seen, (std::vector<std::string>{"100 began 1", "600 began 2", "600 ended 2", "100 ended 1"}));
}

}  // namespace
}  // namespace plat
