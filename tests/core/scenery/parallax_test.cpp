/*
 * Checks the scrolling scenery from its JSON description to its removal. A description is put
 * together, build turns it into a parallaxScroll on the shared layers, and frames advances the
 * app, so that positions can be compared with sums worked out by hand. Automatic and stepped
 * scrolls move the children of a layer, with posX following them, while hand pans move the layer
 * group itself. The last cases feed in broken descriptions, which must raise ScriptError, and the
 * shipped ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/scenery/bgdata.h"
#include "platform/app/error.h"
#include "platform/display/image.h"
#include "platform/display/sprite.h"
#include "platform/physics/physics_world.h"
#include "tests/core/scenery/scenery_fixture.h"

namespace ov {
namespace {

using plat::Json;

// A description on the graveyard sheet: tiles "graveground01_01" are 256
// pixels wide, so 512 points drawn.
struct Desc {
    // Holds the parts that a description needs even without layers; layer and object add to it and
    // can be chained.
    Json data = {{"name", "test"},
                 {"imageSheet", "images/bg/graveyard.png"},
                 {"imageSheetLua", "imageAtlases.graveyard"},
                 {"filename", Json::object()},
                 {"speed", Json::object()},
                 {"yPos", Json::object()}};
    Desc& layer(double factor, int tiles, double y = 300) {
        // The next key is the number of layers so far, so calls number the layers from 0 in order.
        // The three maps must share that key.
        const std::string key = std::to_string(data["filename"].size());
        Json names = Json::array();
        // The two ground frames alternate. With 0 tiles the list stays empty, which describes a
        // layer without a strip.
        for (int i = 0; i < tiles; ++i) names.push_back(i % 2 ? "graveground01_02" : "graveground01_01");
        data["filename"][key] = names;
        data["speed"][key] = factor;
        data["yPos"][key] = y;
        return *this;
    }
    Desc& object(Json entry) {
        // The "object" entry is missing until the first call, which creates it together with its
        // list.
        data["object"]["objects"].push_back(std::move(entry));
        return *this;
    }
};

struct Scenery : testing::SceneryTest {
    std::shared_ptr<plat::DisplayObject> tile(parallaxScroll& bg, int layer, int index) {
        return bg.getLayer(layer)->child(index);
    }
};

// ---- the automatic scroll ----

struct StepCase {
    double factor;
    double step;
};

TEST_F(Scenery, StepPerFrameAtSpeedEightForEveryFactorTheDescriptionsUse) {
    // A step is 8 times the factor, rounded to the nearest whole point and directed left: 1.18
    // gives 9.44 and so -9, 0.2 gives 1.6 and so -2, and 0.05387 gives 0.43 and so 0.
    const StepCase cases[] = {{1.2, -10},    {1.18, -9}, {1.1, -9},    {1, -8},       {0.8, -6},
                              {0.6, -5},     {0.4, -3},  {0.3, -2},    {0.2, -2},     {0.15, -1},
                              {0.10458, -1}, {0.1, -1},  {0.05387, 0}, {0.005387, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        resetLayers();
        auto bg = build(Desc().layer(c.factor, 4).data);
        bg->scroll();
        const double before = tile(*bg, 0, 0)->x();
        frames(3);
        EXPECT_DOUBLE_EQ(tile(*bg, 0, 0)->x() - before, 3 * c.step);
        // The tracked position starts at 0 for this tile and must keep pace with the drawn one.
        EXPECT_DOUBLE_EQ(*bg->posX(0, *tile(*bg, 0, 0)), 3 * c.step);
        bg->stopScroll();
        bg->removeAll();
    }
}

TEST_F(Scenery, StripIsLaidEdgeToEdgeAtTwiceFrameSize) {
    auto bg = build(Desc().layer(1.2, 3, 561).data);
    ASSERT_EQ(bg->getLayer(0)->numChildren(), 3);
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 0)->x(), 0);
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 1)->x(), 512);
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 2)->x(), 1024);
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 2)->y(), 561);
    // Three tiles of 512 points each.
    EXPECT_EQ(bg->stripWidth(0), 1536);
    EXPECT_DOUBLE_EQ(bg->getLayerWidth(0), 1536);
    // Scenery starts out paused, and a paused one reports speed 0.
    EXPECT_TRUE(bg->isPause());
    EXPECT_EQ(bg->getSpeed(), 0);
    EXPECT_EQ(layers->getLayer("background_0")->child(0), bg->getLayer(0));
}

TEST_F(Scenery, TilesPastTheLeftMarginComeBackOneStripFurtherRight) {
    auto bg = build(Desc().layer(1, 4).data);  // 2048 wide, 8 points a frame
    bg->scroll();
    auto first = tile(*bg, 0, 0);
    frames(75);  // posX -600: not yet
    // At exactly -600 the tile still stays. The next step takes it to -608, and adding the strip's
    // 4 * 512 = 2048 puts it at 1440, behind the last tile.
    EXPECT_DOUBLE_EQ(first->x(), -600);
    frames(1);
    EXPECT_DOUBLE_EQ(first->x(), -608 + 2048);
    EXPECT_DOUBLE_EQ(*bg->posX(0, *first), -608 + 2048);
}

TEST_F(Scenery, StriplessLayerLoopsOnlyLoopingDecorationsByTheGroundWidth) {
    Desc d;
    d.layer(1.2, 0).layer(1, 4);  // layer 0 without a strip, layer 1 2048 wide
    d.object({{"filename", "graveyardtree_01"}, {"layer", 0}, {"x", 0}, {"y", 100}, {"loop", true}});
    d.object({{"filename", "graveyardtree_02"}, {"layer", 0}, {"x", 0}, {"y", 100}});
    auto bg = build(d.data);
    auto looping = bg->objects()[0].obj, once = bg->objects()[1].obj;
    bg->scroll();
    // 61 steps of 10 take both trees past the margin. The looping one returns at -610 + 2048 =
    // 1438, using the width of layer 1 because its own layer has no tiles; the other is hidden.
    frames(61);  // -610
    EXPECT_DOUBLE_EQ(looping->x(), -610 + 2048);
    EXPECT_TRUE(looping->isVisible());
    EXPECT_FALSE(once->isVisible());
    // Long enough to show that the hidden tree is not brought back later.
    frames(300);
    EXPECT_FALSE(once->isVisible());
}

TEST_F(Scenery, StillLayersNeverRecycle) {
    auto bg = build(Desc().layer(0.05387, 4).data);
    bg->scroll();
    frames(500);
    // 8 * 0.05387 rounds to a step of 0, so the tile does not get near the margin however long the
    // scroll runs.
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 0)->x(), 0);
}

TEST_F(Scenery, PauseStopsAtOnceAndResumeGoesOnNextFrame) {
    auto bg = build(Desc().layer(1, 4).data);
    bg->scroll();
    frames(2);
    bg->pause();
    // The reported speed is 0 while the set speed is kept, which is how resume gets back to 8
    // without being told.
    EXPECT_EQ(bg->getSpeed(), 0);
    frames(5);
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 0)->x(), -16);
    bg->resume();
    EXPECT_EQ(bg->getSpeed(), 8);
    frames(1);
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 0)->x(), -24);
}

TEST_F(Scenery, SpeedMultipleScalesTheWholeStep) {
    auto bg = build(Desc().layer(1.2, 4).layer(1, 4).data);
    bg->scroll();
    bg->setSpeedMultiple(0.02);
    EXPECT_DOUBLE_EQ(bg->getSpeed(), 0.16);
    frames(1);
    EXPECT_NEAR(tile(*bg, 1, 0)->x(), -0.16, 1e-9);
    // The multiple comes after the rounding: factor 1.2 gives -10 first, then -0.2. Rounding last
    // would turn -0.192 into 0, and the layer would stand still.
    EXPECT_NEAR(tile(*bg, 0, 0)->x(), -0.2, 1e-9);
    bg->setSpeed(4);
    bg->setSpeedMultiple(1);
    frames(1);
    // One step of 4 is added to the -0.16 already covered.
    EXPECT_NEAR(tile(*bg, 1, 0)->x(), -4.16, 1e-9);
}

TEST_F(Scenery, StopScrollTakesTheListenerOff) {
    auto bg = build(Desc().layer(1, 4).data);
    bg->scroll();
    frames(1);
    bg->stopScroll();
    EXPECT_FALSE(bg->isScrolling());
    frames(3);
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 0)->x(), -8);
}

// With the physics world the scenery moves by kinematic velocity.
struct SceneryWithPhysics : Scenery {
    plat::PhysicsWorld world{runtime.app()};
    // Set in the constructor, ahead of the builds, because tiles get their bodies while being
    // built.
    SceneryWithPhysics() { runtime.setPhysics(&world); }
    // Clears the runtime's pointer before the world, a member, is destroyed.
    ~SceneryWithPhysics() override { runtime.setPhysics(nullptr); }
};

TEST_F(SceneryWithPhysics, TilesMoveByVelocityAndStopWhilePaused) {
    auto bg = build(Desc().layer(1, 4).data);
    EXPECT_TRUE(tile(*bg, 0, 0)->bodyLink() != nullptr);
    bg->scroll();
    frames(3);
    // Positions come from integrating a velocity here, hence the small tolerance in place of an
    // exact match.
    EXPECT_NEAR(tile(*bg, 0, 0)->x(), -24, 1e-6);
    bg->pause();
    frames(3);
    // A body keeps its velocity until told otherwise, so pausing has to stop the bodies too, not
    // just the scroll's own counting.
    EXPECT_NEAR(tile(*bg, 0, 0)->x(), -24, 1e-6);
    bg->resume();
    frames(1);
    EXPECT_NEAR(tile(*bg, 0, 0)->x(), -32, 1e-6);
}

TEST_F(SceneryWithPhysics, AnObjectAddedMidScrollMovesWithItsLayer) {
    auto bg = build(Desc().layer(1, 4).data);
    bg->scroll();
    frames(2);
    auto balloon = std::make_shared<plat::Group>();
    bg->addObject(balloon, 0, 500, 100);
    frames(2);
    // The object joins a layer already moving at 8 a frame and must pick up that velocity at once:
    // 500 - 2 * 8 = 484.
    EXPECT_NEAR(balloon->x(), 484, 1e-6);
    EXPECT_NEAR(*bg->posX(0, *balloon), 484, 1e-6);
}

// ---- the stepped scroll ----

TEST_F(Scenery, SteppedScrollCoversTheDistanceInWholeSteps) {
    auto bg = build(Desc().layer(1.2, 4).layer(1, 4).data);
    int completions = 0;
    // 2000 ms make 120 steps, so 960 points come to 8 a step at factor 1.
    bg->scrollWithDistance(960, 2000, [&] { ++completions; });
    frames(119);
    EXPECT_EQ(completions, 0);
    // The last tile goes from 1536 to 576 and stays clear of the left margin, so recycling does
    // not enter the sums.
    EXPECT_DOUBLE_EQ(tile(*bg, 1, 3)->x(), 1536 - 119 * 8);
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(tile(*bg, 1, 3)->x(), 1536 - 960);
    // After completion the speed stays at 8 and the scenery is not paused, yet the further frames
    // move nothing.
    EXPECT_DOUBLE_EQ(bg->speed(), 8);
    EXPECT_FALSE(bg->isPause());
    frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(tile(*bg, 1, 3)->x(), 1536 - 960);
}

TEST_F(Scenery, StopScrollAfterASteppedScrollPausesIt) {
    // A stepped scroll registers no per-frame listener, yet it is not paused.
    auto bg = build(Desc().layer(1, 4).data);
    bg->scrollWithDistance(960, 2000);
    frames(120);
    EXPECT_FALSE(bg->isPause());
    EXPECT_DOUBLE_EQ(bg->getSpeed(), 8);
    // There is no listener to take off here, so stopScroll must set the pause regardless of
    // whether one was registered.
    bg->stopScroll();
    EXPECT_TRUE(bg->isPause());
    EXPECT_EQ(bg->getSpeed(), 0);
}

TEST_F(Scenery, NegativeSteppedScrollMovesTheSceneryRight) {
    auto bg = build(Desc().layer(1, 4).data);
    bg->scrollWithDistance(-960, 2000);
    frames(10);
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 0)->x(), 80);
    // Right-going recycling: past width - 1000 a tile goes one strip left.
    frames(110);
    // Starting at 1024, the tile reaches 1984, beyond the limit of 2048 - 1000 = 1048, so one
    // strip is taken off and it ends at -64.
    EXPECT_DOUBLE_EQ(tile(*bg, 0, 2)->x(), 1024 + 960 - 2048);
}

TEST_F(Scenery, SlowSteppedScrollCompletesExactlyOnce) {
    // Under half a point a step: the rounded total reaches 10 a few steps early.
    auto bg = build(Desc().layer(1, 4).data);
    int completions = 0;
    bg->scrollWithDistance(10, 2000, [&] { ++completions; });
    // Runs past the 120 steps of 2000 ms, so that a second completion on the last step would be
    // counted.
    frames(130);
    EXPECT_EQ(completions, 1);
}

TEST_F(Scenery, SteppedScrollShortOfItsDistanceStillCompletesOnItsLastStep) {
    // 0.05 s makes 3 steps of 3.33: the total rounds to 10 only at the third.
    auto bg = build(Desc().layer(1, 4).data);
    std::vector<std::int64_t> at;
    bg->scrollWithDistance(10.4, 40, [&] { at.push_back(runtime.app().frameNumber()); });
    frames(10);
    ASSERT_EQ(at.size(), 1u);
}

TEST_F(Scenery, FollowersMoveWithTheirLayerInSteppedScrollsAndPans) {
    auto bg = build(Desc().layer(1, 4).layer(0.5, 4).data);
    auto actor = std::make_shared<plat::Group>();
    // Attaches to layer 1, the one with factor 0.5, at x 300 and y 400.
    bg->attachObjectTo(actor, 1, 300, 400);
    bg->scrollWithDistance(480, 1000);  // 8 a step at factor 1, 4 at 0.5
    frames(60);
    // 480 points in 60 steps are 8 a step, halved to 4 by the layer's factor. The actor ends at
    // 60, and y is left alone.
    EXPECT_DOUBLE_EQ(actor->x(), 300 - 60 * 4);
    EXPECT_DOUBLE_EQ(actor->y(), 400);
}

// ---- hand pans ----

TEST_F(Scenery, PansStayWithinTheGroundStrip) {
    Desc d;
    // The ground is the layer with factor 1, at index 1. Its right bound is the view's 960 less
    // the strip's 2048.
    d.layer(1.18, 4).layer(1, 4).layer(0.15, 0);  // ground 2048 wide: bounds 0 and -1088
    d.object({{"filename", "graveyardtree_01"}, {"layer", 2}, {"x", 200}, {"y", 176}});
    auto bg = build(d.data);
    bg->goRight();
    // The view already stands at the left end, so going right is cut off at 0.
    EXPECT_DOUBLE_EQ(bg->getLayerPosX(1), 0);
    bg->goLeft();
    // A pan without an argument is 10 points at factor 1. The other layers get their share: 10 *
    // 0.15 = 1.5 and 10 * 1.18 = 11.8.
    EXPECT_DOUBLE_EQ(bg->getLayerPosX(1), -10);
    EXPECT_DOUBLE_EQ(bg->getLayerPosX(2), -1.5);
    EXPECT_NEAR(bg->getLayerPosX(0), -11.8, 1e-9);
    bg->farRight();
    EXPECT_DOUBLE_EQ(bg->getLayerPosX(1), -1088);
    bg->goLeft(30);
    // A pan that would pass the bound leaves the ground resting on it.
    EXPECT_DOUBLE_EQ(bg->getLayerPosX(1), -1088);
    bg->farLeft();
    EXPECT_DOUBLE_EQ(bg->getLayerPosX(1), 0);
    // The other layers must come back along with the ground, or the scene would shift a little
    // with each trip.
    EXPECT_NEAR(bg->getLayerPosX(2), 0, 1e-9);
    // Pans move groups, not children.
    EXPECT_DOUBLE_EQ(tile(*bg, 1, 0)->x(), 0);
    EXPECT_DOUBLE_EQ(bg->getLayerWidth(1), 2048);
}

// ---- quake, tags, flock ----

TEST_F(Scenery, QuakeShakesEveryLayerUntilStopped) {
    auto bg = build(Desc().layer(1.2, 4).layer(1, 4).data);
    bg->startQuake();
    frames(3);  // 50 ms leg to -5
    EXPECT_DOUBLE_EQ(bg->getLayer(1)->y(), -5);
    frames(3);
    EXPECT_DOUBLE_EQ(bg->getLayer(1)->y(), 5);
    bg->stopQuake();
    frames(10);
    // Stopping brings the layers back to 0; without that they would be left wherever the swing had
    // taken them.
    EXPECT_DOUBLE_EQ(bg->getLayer(0)->y(), 0);
    EXPECT_DOUBLE_EQ(bg->getLayer(1)->y(), 0);
}

TEST_F(Scenery, TagsFindTheFirstDecorationAndNPCsHide) {
    Desc d;
    d.layer(1, 4);
    d.object({{"filename", "graveyardtree_01"}, {"layer", 0}, {"tag", "a"}, {"npc", true}});
    d.object({{"filename", "graveyardtree_02"}, {"layer", 0}, {"tag", "a"}});
    d.object({{"off", "graveyardtree_03"},
              {"on", "graveyardtree_01"},
              {"layer", 0},
              {"tag", "sign"},
              {"excInfo", {{"file", "bird_01"}, {"relativeX", -105}, {"relativeY", -25}, {"scale", 1.5}}},
              {"x", 914},
              {"y", 102}});
    auto bg = build(d.data);
    // Both trees carry the tag, and the one listed first is found. Comparing addresses shows that
    // the result points into objects() and is no copy.
    EXPECT_EQ(bg->getObjectByTag("a"), &bg->objects()[0]);
    EXPECT_EQ(bg->getObjectByTag("none"), nullptr);
    bg->hideNPCs();
    EXPECT_FALSE(bg->objects()[0].obj->isVisible());
    EXPECT_TRUE(bg->objects()[1].obj->isVisible());
    const BgObject* sign = bg->getObjectByTag("sign");
    // Stops the case if a part is missing, as the next lines use all three.
    ASSERT_TRUE(sign && sign->exc && sign->change);
    EXPECT_FALSE(sign->exc->isVisible());
    // The offsets are added to the sign's own place: 914 - 105 = 809 and 102 - 25 = 77.
    EXPECT_DOUBLE_EQ(sign->exc->x(), 809);
    EXPECT_DOUBLE_EQ(sign->exc->y(), 77);
    EXPECT_DOUBLE_EQ(sign->exc->xScale(), 1.5);
    // The cast is unchecked and relies on an on/off decoration being built as a plat::Image.
    auto picture = std::static_pointer_cast<plat::Image>(sign->obj);
    sign->change("on");
    // 12 is the sheet's frame for graveyardtree_01, the "on" picture, and 14 below the one for
    // graveyardtree_03.
    EXPECT_EQ(picture->frame(), 12);
    sign->change("off");
    EXPECT_EQ(picture->frame(), 14);
}

// A snapshot of the flock in plain values, so that two runs can be compared with ==. The
// comparison is exact, as equal draws give equal numbers.
struct FlockState {
    double x, y;
    std::vector<double> birdX, scale;
    std::vector<bool> visible;
    bool operator==(const FlockState&) const = default;
};

FlockState flockOf(const plat::Group& flock) {
    FlockState s{flock.x(), flock.y(), {}, {}, {}};
    for (const auto& bird : flock.children()) {
        s.birdX.push_back(bird->x());
        s.scale.push_back(bird->xScale());
        s.visible.push_back(bird->isVisible());
    }
    return s;
}

TEST_F(Scenery, ASeedGivesTheSameFlightWithinItsRanges) {
    std::optional<FlockState> first;
    for (int run = 0; run < 2; ++run) {
        resetLayers();
        // Must come before build, which draws the flock's start. Seeding later would leave the two
        // runs with different flights.
        runtime.random().seed(77);
        auto bg = build(loadBgData("graveyard"));
        auto flock = bg->flock();
        ASSERT_TRUE(flock);
        EXPECT_EQ(flock->numChildren(), 8);
        EXPECT_DOUBLE_EQ(flock->alpha(), 0.5);
        EXPECT_EQ(flock->blendMode(), plat::BlendMode::Multiply);
        // The flock starts 100 points outside the 960 wide view, on one side or the other.
        EXPECT_TRUE(flock->x() == -100 || flock->x() == 1060);
        EXPECT_GE(flock->y(), 31);
        EXPECT_LE(flock->y(), 80);
        EXPECT_TRUE(flock->child(0)->isVisible());
        // The loop begins at 1: the first bird is left out of the range for scales and is checked
        // for being visible instead.
        for (int i = 1; i < 8; ++i) {
            EXPECT_GE(flock->child(i)->xScale(), 0.42 - 1e-9);
            EXPECT_LE(flock->child(i)->xScale(), 0.70 + 1e-9);
        }
        FlockState state = flockOf(*flock);
        if (first) {
            // The first run has nothing to compare with; the second must match it.
            EXPECT_EQ(state, *first);
        }
        first = state;
        bg->removeAll();
    }
}

TEST_F(Scenery, StopScrollEndsTheFlightAndRemoveAllEndsTheFades) {
    auto bg = build(loadBgData("pinkforest"));
    bg->scroll();
    frames(200);
    // Makes sure tweens are really running, since the zero counts below would otherwise prove
    // nothing.
    EXPECT_GT(runtime.app().tweens().activeCount(), 0u);
    bg->stopScroll();
    bg->removeAll();
    EXPECT_EQ(runtime.app().tweens().activeCount(), 0u);
    // Waits on after the removal, because a pending timer could still start a new tween later.
    frames(200);
    EXPECT_EQ(runtime.app().tweens().activeCount(), 0u);
}

// ---- failures ----

TEST_F(Scenery, BuildFailures) {
    auto bg = std::make_shared<parallaxScroll>(context);
    EXPECT_THROW(bg->initialize(layers, Json::object()), plat::ScriptError);
    Desc missingFrame;
    missingFrame.layer(1, 1);
    // The name has the right type but is not a frame of the sheet.
    missingFrame.data["filename"]["0"][0] = "nothing";
    EXPECT_THROW(build(missingFrame.data), plat::ScriptError);
    Desc noKind;
    // A decoration with nothing but a layer gives no hint of what to draw.
    noKind.layer(1, 1).object({{"layer", 0}});
    EXPECT_THROW(build(noKind.data), plat::ScriptError);
    Desc tooDeep;
    // Eight layers are more than the scroller accepts.
    for (int i = 0; i < 8; ++i) tooDeep.layer(1, 1);
    EXPECT_THROW(build(tooDeep.data), plat::ScriptError);
    // layer returns a reference to the temporary, so the result is copied into a Desc of its own
    // here; binding a reference would leave it dangling.
    Desc noImage = Desc().layer(1, 1);
    noImage.data["imageSheet"] = "images/bg/absent.png";
    EXPECT_THROW(bg->initialize(layers, noImage.data), plat::ScriptError);
}

// Descriptions are data: whatever is missing, mistyped or out of range, the
// build ends in the scroller's own error, never the JSON library's or worse.
TEST_F(Scenery, MalformedDescriptionsRaiseTheScrollersOwnError) {
    using Edit = void (*)(Json&);
    // Each edit spoils one thing in a description that is otherwise valid, so the error can be
    // traced to it. The lambdas capture nothing and therefore convert to the plain function
    // pointer.
    const std::pair<const char*, Edit> cases[] = {
        {"no filename", [](Json& d) { d.erase("filename"); }},
        {"filename a list", [](Json& d) { d["filename"] = Json::array({Json::array()}); }},
        {"layer key a word", [](Json& d) { d["filename"]["x"] = Json::array(); }},
        {"layer key negative", [](Json& d) { d["filename"]["-1"] = Json::array(); }},
        {"layer key huge", [](Json& d) { d["filename"]["99999999999"] = Json::array(); }},
        {"layer key with a tail", [](Json& d) { d["filename"]["0x"] = Json::array(); }},
        {"speed missing", [](Json& d) { d["speed"].erase("0"); }},
        {"yPos as text", [](Json& d) { d["yPos"]["0"] = "300"; }},
        {"frame name a number", [](Json& d) { d["filename"]["0"][0] = 7; }},
        {"image path leaves the folder", [](Json& d) { d["imageSheet"] = "../../../../etc/passwd"; }},
        {"image path absolute", [](Json& d) { d["imageSheet"] = "/etc/passwd"; }},
        {"decoration layer huge",
         [](Json& d) {
             // 1e20 fits no built-in integer, and converting it is undefined behaviour, so the
             // range has to be checked before the number is cast.
             d["object"]["objects"] = {{{"filename", "graveground01_01"}, {"layer", 1e20}}};
         }},
        {"decoration layer as text",
         [](Json& d) {
             // Text is not read as a number, even when it looks like one.
             d["object"]["objects"] = {{{"filename", "graveground01_01"}, {"layer", "0"}}};
         }},
        {"decoration loop as text",
         [](Json& d) {
             d["object"]["objects"] = {{{"filename", "graveground01_01"}, {"loop", "yes"}}};
         }},
        {"sequence count huge",
         [](Json& d) {
             d["object"]["objects"] = {{{"sequence", {{{"name", "a"}, {"start", 1}, {"count", 1e300}}}}}};
         }},
        {"objects not a list", [](Json& d) { d["object"]["objects"] = 5; }},
        {"text colour out of range",
         [](Json& d) {
             d["object"]["texts"] = {{{"text", "x"}, {"color", {999999999999.0, 0, 0}}}};
         }},
        {"birds without sequence", [](Json& d) { d["object"]["birds"] = Json::object(); }},
    };
    for (const auto& [what, edit] : cases) {
        SCOPED_TRACE(what);
        resetLayers();
        // A new description for each case keeps the edits from piling up.
        Desc desc = Desc().layer(1, 2);
        edit(desc.data);
        EXPECT_THROW(build(desc.data), plat::ScriptError);
    }
}

// A sheet name the system cannot take as a file name is the scroller's own
// failure, not the file system's exception.
TEST_F(Scenery, AnImageNameTooLongForTheSystemIsNotExist) {
    std::string manySteps;
    for (int i = 0; i < 2100; ++i) manySteps += "a/";
    // The first name has one part over the 255 bytes common for a file name. The second has short
    // parts but 2100 * 2 = 4200 characters of folders, over the 4096 byte path limit usual on
    // Linux.
    const std::string names[] = {"images/bg/" + std::string(300, 'x') + ".png", manySteps + "x.png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        resetLayers();
        Desc desc = Desc().layer(1, 2);
        desc.data["imageSheet"] = name;
        try {
            build(desc.data);
            // ADD_FAILURE lets the loop go on to the next name, where FAIL would leave the test.
            ADD_FAILURE() << "built";
        } catch (const plat::ScriptError& e) {
            EXPECT_TRUE(std::string(e.what()).ends_with(" is not exist!")) << e.what();
        }
    }
}

// ---- every description ----

TEST_F(Scenery, EverySheetFormDescriptionBuilds) {
    const auto keys = bgDataKeys();
    EXPECT_EQ(keys.size(), 35u);
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        // Descriptions in the older form have no sheet to build from and are covered by the next
        // case.
        if (!isSheetForm(loadBgData(key))) continue;
        resetLayers();
        auto bg = build(loadBgData(key));
        bg->scroll();
        frames(5);
        bg->stopScroll();
        bg->removeAll();
    }
}

// The seven older descriptions name loose images with their sizes and no
// atlas: the scroller refuses them as a sheet it cannot load.
TEST_F(Scenery, OlderFormDescriptionsAreShippedAndRefused) {
    struct Older {
        const char* key;
        std::vector<int> files;  // per layer: front, 1 .. 5
        // Counts distinct image names, which is not the sum of files: castledoor lists 40 files
        // under 16 names, while kingroad has 4 files and 8 sizes.
        std::size_t sizes;
    };
    const Older older[] = {
        {"castledoor", {6, 6, 6, 6, 6, 10}, 16}, {"kinggarden", {0, 6, 0, 10, 4, 5}, 17},
        {"kingroad", {0, 4, 0, 0, 0, 0}, 8},     {"terrace", {0, 6, 6, 4, 4, 6}, 11},
        {"todoor", {3, 2, 0, 0, 0, 0}, 6},       {"tokingroad", {0, 2, 0, 0, 0, 0}, 5},
        {"toterrace", {0, 2, 0, 0, 0, 0}, 2},
    };
    // Must keep the order of Older::files, as both are read with the same index.
    const char* layerKeys[] = {"front", "1", "2", "3", "4", "5"};
    for (const Older& o : older) {
        SCOPED_TRACE(o.key);
        const Json d = loadBgData(o.key);
        EXPECT_FALSE(isSheetForm(d));
        EXPECT_EQ(d["dir"], std::string("images/bg/") + o.key + "/");
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(d["filename"][layerKeys[i]].size(), static_cast<std::size_t>(o.files[i])) << layerKeys[i];
            EXPECT_TRUE(d["speed"].contains(layerKeys[i]) && d["yPos"].contains(layerKeys[i]) &&
                        d["anchorY"].contains(layerKeys[i]));
            for (const Json& file : d["filename"][layerKeys[i]])
                EXPECT_TRUE(d["sizes"].contains(file.get<std::string>()));
        }
        EXPECT_EQ(d["sizes"].size(), o.sizes);
        // Clears the layers before the attempt, so a description does not meet what the one before
        // it left there.
        resetLayers();
        try {
            build(d);
            ADD_FAILURE() << "built";
        } catch (const plat::ScriptError& e) {
            EXPECT_TRUE(std::string(e.what()).ends_with(" is not exist!")) << e.what();
        }
    }
    EXPECT_EQ(loadBgData("kinggarden")["opacity"]["4"], 0.5);
    EXPECT_EQ(loadBgData("kinggarden")["objects"].size(), 8u);
    EXPECT_EQ(loadBgData("tokingroad")["objects"][0],
              (Json{{"filename", "tokingroad_gate.png"}, {"layer", "front"}, {"x", 764}, {"y", 320}}));
}

TEST(SceneryData, KeysMustBeBareNames) {
    // The first two keys are paths and the third is a proper name without a description; callers
    // get the same type of error for both.
    EXPECT_THROW(loadBgData("../settings"), plat::ScriptError);
    EXPECT_THROW(loadBgData("/etc/passwd"), plat::ScriptError);
    EXPECT_THROW(loadBgData("nowhere"), plat::ScriptError);
}

}  // namespace
}  // namespace ov
