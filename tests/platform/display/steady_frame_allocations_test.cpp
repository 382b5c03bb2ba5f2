// Once warm, a frame of animated sprites, sheet images, rects, meshes and a
// masked image (the bulk of every scene), with timers and tweens running, makes no heap
// allocation of ours: steps, sheet look-ups, the loop's services and the
// display-list walk all run on what earlier frames left in place.
#include <gtest/gtest.h>

#include "bench/alloc/allocation_counter.h"
#include "platform/display/image.h"
#include "platform/display/mesh.h"
#include "platform/display/rect.h"
#include "platform/display/sprite.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// Takes the triangles as a renderer would, into buffers it keeps.
struct KeepingCanvas : Canvas {
    std::vector<Vertex> vertices;
    void drawTriangles(const DrawState&, const Vertex* v, std::size_t count, const std::uint16_t*, std::size_t) override {
        vertices.insert(vertices.end(), v, v + count);
    }
};

struct SpriteScene {
    TestRuntime runtime;
    std::shared_ptr<Group> stage = make<Group>();
    std::shared_ptr<ImageSheet> sheet;
    int steps = 0, ticks = 0;

    SpriteScene() {
        std::string png = runtime.root() + "/strip.png";
        writePng(png, std::vector<std::uint8_t>(64 * 16 * 4, 255), 64, 16);
        std::vector<SheetFrame> frames;
        for (int i = 0; i < 4; ++i) frames.push_back({"f" + std::to_string(i), i * 16, 0, 16, 16, 0, 0, 16, 16});
        sheet = std::make_shared<ImageSheet>(std::move(frames), 64, 16, png);
        SpriteSequence run;
        run.name = "run";
        run.count = 4;
        run.time = 100;
        for (int i = 0; i < 50; ++i) {
            auto sprite = make<Sprite>(sheet, std::vector<SpriteSequence>{run});
            sprite->setPosition(i * 10, 100);
            sprite->addSpriteListener([this](const SpriteEvent&) { ++steps; });
            sprite->play();
            stage->insert(sprite);
            auto image = Image::fromSheet(sheet, sheet->requireFrame("f2"));
            image->setPosition(i * 10, 200);
            image->setFilter(i % 2 ? FilterKind::Hue : FilterKind::None, 90);
            stage->insert(image);
            auto rect = make<Rect>(8, 8);
            rect->setStroke(Color{1, 1, 1, 1}, 1);
            rect->setPosition(i * 10, 300);
            stage->insert(rect);
        }
        auto mesh = make<Mesh>(sheet->texture(), std::vector<Point>{{0, 0}, {40, 0}, {20, 30}},
                               std::vector<Point>{{0, 0}, {1, 0}, {0.5, 1}}, std::vector<std::uint16_t>{0, 1, 2});
        stage->insert(mesh);
        auto masked = Image::fromSheet(sheet, sheet->requireFrame("f1"));
        masked->setMask(Mask{png});
        stage->insert(masked);
        TweenParams sway;
        sway.values = {{TweenProperty::X, 300}};
        sway.time = 200;
        sway.iterations = 0;
        runtime.app().tweens().to(mesh, sway);
        runtime.app().performWithDelay(30, [this](const TimerEvent&) { ++ticks; }, 0);
    }

    void frame(KeepingCanvas& canvas) {
        runtime.app().advanceFrames(1);
        canvas.vertices.clear();
        DrawContext context;
        context.canvas = &canvas;
        stage->render(context);
    }
};

TEST(SteadyFrame, AnimatedSpritesImagesAndRectsAllocateNothingOnceWarm) {
    SpriteScene scene;
    KeepingCanvas canvas;
    for (int i = 0; i < 30; ++i) scene.frame(canvas);
    const int stepsBefore = scene.steps;
    bench::CountAllocations count;
    for (int i = 0; i < 60; ++i) scene.frame(canvas);
    EXPECT_EQ(count.tally().ours, 0u) << count.tally().oursBytes << " bytes";
    EXPECT_GT(scene.steps - stepsBefore, 50 * 30);  // every sprite stepped all along
    EXPECT_GT(scene.ticks, 20);
    EXPECT_GT(canvas.vertices.size(), 0u);
}

// Hits start short timers all through a battle: their records are reused.
TEST(SteadyFrame, OneShotTimersMadeEveryFrameAllocateNothingOnceWarm) {
    TestRuntime runtime;
    int fired = 0;
    auto frameWithTwoTimers = [&] {
        for (int n = 0; n < 2; ++n) runtime.app().performWithDelay(1, [&fired](const TimerEvent&) { ++fired; });
        runtime.app().advanceFrames(1);
    };
    for (int i = 0; i < 30; ++i) frameWithTwoTimers();
    bench::CountAllocations count;
    for (int i = 0; i < 60; ++i) frameWithTwoTimers();
    EXPECT_EQ(count.tally().ours, 0u) << count.tally().oursBytes << " bytes";
    EXPECT_GE(fired, 2 * 89);
}

TEST(SteadyFrame, AStepRecordIsBuiltOnlyForARecordListener) {
    SpriteScene scene;
    KeepingCanvas canvas;
    auto& sprite = static_cast<Sprite&>(*scene.stage->child(0));
    int records = 0;
    sprite.addEventListener("sprite", [&](const Json& e) {
        records += e.value("sequence", "") == "run";
        return false;
    });
    for (int i = 0; i < 30; ++i) scene.frame(canvas);
    bench::CountAllocations count;
    for (int i = 0; i < 60; ++i) scene.frame(canvas);
    EXPECT_GT(records, 30);
    EXPECT_GT(count.tally().ours, 0u);  // the record, for the one sprite that wants it
}

}  // namespace
}  // namespace plat
