/*
 * Sets up actors that tests can drive step by step. The fixture puts its own physics world and
 * layers into the inherited runtime, makeActor builds an actor on them, and ms moves the virtual
 * clock. An actor comes out of makeActor initialized but not yet armed: tests that need it alive
 * call setInit themselves.
 */
#pragma once
// A battle-like test runtime for actors: the physics world, a layer setter,
// scripted draws, condition placements, and a small concrete actor on a
// sprite sheet whose hits are only recorded.

#include <memory>
#include <string>
#include <vector>

#include "actors/base/character.h"
#include "actors/base/condition_placements.h"
#include "platform/physics/physics_world.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {

class TestActor : public Character {
public:
    using Character::Character;
    // What a subclass sets, open to the tests' set-up.
    using Character::setLayers;
    using Character::setPhysicsTable;
    using Character::writableBoosts;
    using Character::writableStats;
    // The answer comes from acceptsHits, so a test can play an actor that refuses a hit while the
    // hit is still recorded.
    bool hit(const combatResult& result) override {
        hits.push_back(result);
        return acceptsHits;
    }
    void refreshSpeed() override { ++speedRefreshes; }

    std::vector<combatResult> hits;
    bool acceptsHits = true;
    int speedRefreshes = 0;
};

inline ImageSheetOptions testActorImage() {
    ImageSheetOptions o;
    o.imageSheet = "images/ui/ingame/ingame.png";
    o.imageSheetLua = "imageAtlases.ingame";
    plat::SpriteSequence stand;
    stand.name = "stand";
    stand.start = 1;
    stand.count = 2;
    stand.time = 400;
    o.sequence = {stand};
    return o;
}

// posY counts in image heights: with -0.5 the effect sits half the image's height above the
// image's position.
inline const char* kTestPlacements = R"([
  {"conditionID": 1, "xScale": "1", "yScale": "1", "posX": 0, "posY": -0.5},
  {"conditionID": 2, "xScale": "*0.8", "yScale": "*0.8", "posX": 0, "posY": 0},
  {"conditionID": 8, "xScale": "1", "yScale": "1", "posX": 0, "posY": -0.6},
  {"conditionID": 10, "xScale": "1.5", "yScale": "1.5", "posX": 0, "posY": 0}
])";

class ActorTest : public UiTest {
protected:
    ActorTest() {
        runtime.setPhysics(&world);
        layers.initialize();
        runtime.stage().insert(layers.display_obj());
    }
    // Actors go first, while the layers they sit on still exist. The runtime belongs to the base
    // class and outlives this fixture's world, so its pointer to the world must be cleared here.
    ~ActorTest() override {
        for (auto& actor : actors) actor->removeAll();
        layers.removeAll();
        runtime.setPhysics(nullptr);
    }

    // Layers and physics table are set before initialize, and the image is used only after it. The
    // outline is a box 40 wide and 80 high around the centre. The maxima of 1000 and 100 become
    // current hp and mp only with setInit.
    std::shared_ptr<TestActor> makeActor(double x = 500, double y = 380) {
        auto actor = std::make_shared<TestActor>(services);
        actor->setLayers(&layers);
        actor->setPhysicsTable({1, 0, 0, {-20, -40, 20, -40, 20, 40, -20, 40}});
        actor->initialize({Character::kImageSheet, testActorImage()});
        layers.setObj(actor->display_obj(), "pc");
        actor->image()->setPosition(x, y);
        actor->writableStats().maxHp = 1000;
        actor->writableStats().maxMp = 100;
        actors.push_back(actor);
        return actor;
    }

    void ms(double n) { runtime.app().advanceMs(n); }

    plat::PhysicsWorld world{runtime.app()};
    layerSetter layers;
    plat::ScriptedRandom draws;
    conditionPlacements placements{plat::Json::parse(kTestPlacements)};
    // Takes the draws, the placements and the world, so it is declared after them.
    ActorServices services{context, runtime.app(), draws, placements, &world};
    std::vector<std::shared_ptr<TestActor>> actors;
};

}  // namespace ov::testing
