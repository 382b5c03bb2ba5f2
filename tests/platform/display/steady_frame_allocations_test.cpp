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
#include "platform/physics/physics_world.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// Takes the triangles as a renderer would, into buffers it keeps.
struct KeepingCanvas : Canvas {
    std::vector<Vertex> vertices;
    void drawTriangles(const DrawState&, const Vertex* v, std::size_t count, const std::uint16_t*,
                       std::size_t) override {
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
            sprite->addSpriteListener(runtime.app().lifetime(), [this](const SpriteEvent&) { ++steps; });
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
        runtime.app().tweens().to(runtime.app().lifetime(), mesh, sway);
        runtime.app().performWithDelay(
            runtime.app().lifetime(), 30, [this](const TimerEvent&) { ++ticks; }, 0);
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
        for (int n = 0; n < 2; ++n)
            runtime.app().performWithDelay(runtime.app().lifetime(), 1, [&fired](const TimerEvent&) { ++fired; });
        runtime.app().advanceFrames(1);
    };
    for (int i = 0; i < 30; ++i) frameWithTwoTimers();
    bench::CountAllocations count;
    for (int i = 0; i < 60; ++i) frameWithTwoTimers();
    EXPECT_EQ(count.tally().ours, 0u) << count.tally().oursBytes << " bytes";
    EXPECT_GE(fired, 2 * 89);
}

// A strike's timers carry a fair amount of state (a target, what to do next,
// a few numbers), its damage numbers pop with tweens and its effect sprites
// join the frame listeners as they start playing again: all of it is held
// inline or reused.
TEST(SteadyFrame, AStrikesTimersTweensAndReplayedSpritesAllocateNothingOnceWarm) {
    SpriteScene scene;
    KeepingCanvas canvas;
    auto& sprite = static_cast<Sprite&>(*scene.stage->child(0));
    int fired = 0;
    std::function<void()> then = [&fired] { ++fired; };
    std::weak_ptr<DisplayObject> target = scene.stage->child(0);
    auto strikeFrame = [&] {
        scene.runtime.app().performWithDelay(
            scene.runtime.app().lifetime(), 1,
            [target, then, x = 1.0, y = 2.0, power = 3.0, combo = 4](const TimerEvent&) {
                if (target.lock() && x + y + power + combo > 0) then();
            });
        TweenParams pop;
        pop.values = {{TweenProperty::Alpha, 1}, {TweenProperty::XScale, 1.2}, {TweenProperty::YScale, 1.2}};
        pop.time = 50;
        pop.tag = "damageText";
        pop.onComplete = [target, then] {
            if (target.lock()) then();
        };
        scene.runtime.app().tweens().to(scene.runtime.app().lifetime(), sprite.self(), std::move(pop));
        sprite.pause();
        sprite.play();
        scene.frame(canvas);
    };
    for (int i = 0; i < 30; ++i) strikeFrame();
    bench::CountAllocations count;
    for (int i = 0; i < 60; ++i) strikeFrame();
    EXPECT_EQ(count.tally().ours, 0u) << count.tally().oursBytes << " bytes";
    EXPECT_GT(fired, 2 * 80);  // a timer and a tween a frame
}

// A strike's effect gets a body, meets the enemies, and loses the body when
// its sequence ends; one frame a body is given, another it is taken.
TEST(SteadyFrame, BodiesGivenAndTakenWithContactsAllocateNothingOnceWarm) {
    TestRuntime runtime;
    PhysicsWorld world(runtime.app());
    auto layer = make<Group>();
    runtime.stage().insert(layer);
    BodyDef box;
    box.boxWidth = box.boxHeight = 20;
    BodyDef strike;
    strike.polygon = {-30, -10, 30, -10, 30, 10, -30, 10};
    std::vector<std::shared_ptr<DisplayObject>> enemies, effects;
    for (int i = 0; i < 5; ++i) {
        enemies.push_back(make<DisplayObject>());
        enemies.back()->setPosition(i * 15, 0);
        layer->insert(enemies.back());
        world.addBody(enemies.back(), box);
        effects.push_back(make<DisplayObject>());
        layer->insert(effects.back());
    }
    int contacts = 0;
    world.addContactListener([&](const ContactEvent& e) {
        ++contacts;
        // Switched from inside a report: the change waits for the step's end.
        if (e.phase == ContactPhase::Began && e.object1->bodyLink()) e.object1->bodyLink()->setBodyActive(true);
    });
    int frame = 0;
    auto strikeFrame = [&] {
        auto& effect = *effects[static_cast<std::size_t>(frame % 5)];
        if (world.hasBody(effect)) world.removeBody(effect);
        else world.addBody(effect.self(), strike);
        runtime.app().advanceFrames(1);
        ++frame;
    };
    for (int i = 0; i < 30; ++i) strikeFrame();
    const int contactsBefore = contacts;
    bench::CountAllocations count;
    for (int i = 0; i < 60; ++i) strikeFrame();
    EXPECT_EQ(count.tally().ours, 0u) << count.tally().oursBytes << " bytes";
    EXPECT_GT(contacts - contactsBefore, 30);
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
