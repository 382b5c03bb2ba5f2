/*
 * Runs three older enemies, the statue, the tree ghost and the minotaur, through their first
 * actions on a virtual clock, with fakes for the enemy base, the background speed and the stage.
 * The fixture first writes the fire file, its texture and the placeholder skeletons, because the
 * enemies are built from files. Each test then builds its enemy, arms it, starts it with
 * baseAttack and advances the clock by frames or milliseconds to check positions, layers and
 * states. The enemies are also put in the fixture's shared list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "actors/older/boss_minotaurus.h"
#include "actors/older/statue.h"
#include "actors/older/treeghost.h"
#include "tests/actors/older/older_base_fake.h"
#include "tools/placeholder/passes.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

// A small fire for the statue and the minotaur to load. The duration of -1 means that it emits
// without an end of its own, so the statue's test can tie its visibility to the statue alone.
constexpr const char* kFire = R"(<?xml version="1.0"?>
<particleEmitterConfig>
  <texture name="texture.png"/>
  <sourcePositionVariance x="10" y="10"/>
  <speed value="100"/>
  <particleLifeSpan value="0.5"/>
  <angle value="90"/>
  <startColor red="1" green="0.5" blue="0.1" alpha="1"/>
  <finishColor red="1" green="0" blue="0" alpha="0"/>
  <maxParticles value="20"/>
  <startParticleSize value="12"/>
  <duration value="-1"/>
</particleEmitterConfig>
)";

struct FixedSpeed : OlderBackgroundSpeed {
    double getBgSpeed() const override { return 4; }
};

// The battle state is read from a plain field, so a test chooses it before the ghost asks. Flashes
// are only counted.
struct FakeWorld : OlderGhostWorld {
    std::string battleState() const override { return state; }
    void whiteFlash(EnemyCharacter&) override { ++flashes; }
    std::string state = "run";
    int flashes = 0;
};

// The minotaur's body: a skeleton skin on the placeholder skeleton.
class MinoBase : public FakeOlderBase {
public:
    using FakeOlderBase::FakeOlderBase;
    // The parameters are recorded but not used for building: the row is made here and the skin
    // comes from the table below. The enemy must already have its layers, since they are taken
    // from it.
    void construct(EnemyCharacter& enemy, const plat::Json& params) override {
        constructed.push_back(params);
        plat::Json row = enemyRow(9, "boss_minotaurus");
        row["height"] = 400;
        enemy.initialize(*enemy.layers(), row, *body.find("boss_mino"));
    }
    // The key must be the name looked up in construct, whose result is used without a check. The
    // shape is a box 200 wide and 300 high around the origin.
    enemySkinTable body{plat::Json::parse(R"({"boss_mino": {"imageType": "skeleton",
        "physics": {"density": 1, "friction": 0.3, "bounce": 0, "shape": [-100, -150, 100, -150, 100, 150, -100, 150]},
        "image": {"jsonFile": "images/enemy/boss_minotaurus_body.json", "imageSheet": "images/enemy/boss_mino.png",
                  "imageSheetAtlas": "imageAtlases.boss_mino"}}})")};
};

class OlderEnemiesTest : public EnemyTest {
protected:
    OlderEnemiesTest() {
        const std::string docs = runtime.device().documentsDirectory();
        // A file stream doesn't create missing directories, so this comes before the fire file is
        // written.
        std::filesystem::create_directories(docs + "/images/objects");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement.
        std::ofstream(docs + "/" + Statue::kFireFile) << kFire;
        writeArt(Statue::kFireTexture);
        placeholder::Job job;
        job.assetsDir = sourceDir() + "/assets";
        job.dataDir = sourceDir() + "/tools/placeholder/data";
        job.outDir = docs;
        job.log = &toolLog;
        placeholder::runPasses(job, {"skeletons"});
    }
    std::ostringstream toolLog;
    FakeOlderBase older{layers, skins};
    FixedSpeed speed;
    // This name hides the inherited world within these tests.
    FakeWorld world;
};

TEST_F(OlderEnemiesTest, TheStatueRidesInAndPoursFireOncePastX600) {
    auto statue = std::make_shared<Statue>(services, enemyServices, older, layers, speed, globals().resourceDirectory);
    enemies.push_back(statue);
    statue->initialize();
    ASSERT_EQ(older.constructed.size(), 1u);
    EXPECT_EQ(older.constructed[0]["image"]["pngOptions"]["filename"], Statue::kImage);
    EXPECT_EQ(layers.findObjLayer(*statue->emitter()), std::string("enemy_hitEffect"));
    EXPECT_DOUBLE_EQ(statue->emitter()->x(), 1210);
    EXPECT_DOUBLE_EQ(statue->emitter()->y(), 160);
    statue->reset();
    // The reset sorts the parts anew: the body goes to the back layer, and the fire moves from the
    // hit effect layer to the front one.
    EXPECT_EQ(layers.findObjLayer(*statue->display_obj()), std::string("enemy_back"));
    EXPECT_EQ(layers.findObjLayer(*statue->emitter()), std::string("enemy_front"));
    // Starting at 620 leaves 20 points to the limit. Ten frames of 4 points bring the statue to
    // 580, so both sides of 600 are seen.
    statue->image()->setPosition(620, std::nullopt);
    statue->baseAttack();
    EXPECT_FALSE(statue->emitter()->isVisible());
    frames(10);  // 4 points a frame: past 600 after five frames
    EXPECT_TRUE(statue->emitter()->isVisible());
    EXPECT_LT(statue->image()->getPosition().x, 600);
    ms(3100);
    EXPECT_DOUBLE_EQ(statue->emitter()->y(), statue->display_obj()->y() + Statue::kFireDrop);
    statue->dispose();
    EXPECT_FALSE(statue->emitter()->isVisible());
}

TEST_F(OlderEnemiesTest, TheTreeGhostRisesSomewhereThenWalksOrDiesWhenTheStageIsCleared) {
    const enemySkinTable own(plat::Json{{TreeGhost::kSkin, TreeGhost::skinEntry()}});
    ASSERT_NE(own.find(TreeGhost::kSkin), nullptr);
    EXPECT_EQ(own.find(TreeGhost::kSkin)->sheet.imageSheet, "images/enemy/treeboss.png");

    // The same ghost setup runs under both stage states. While it rises it doesn't count as alive,
    // and only after the wait does the state decide between walking and dying.
    for (const char* state : {"run", "cleared"}) {
        world.state = state;
        auto ghost = std::make_shared<TreeGhost>(services, enemyServices, world);
        ghost->initialize(layers, enemyRow(), *skins.find("toffe_normal"));
        enemies.push_back(ghost);
        counter.addEnemyCount();
        ghost->takeFromPool();
        ghost->setInit(480);
        // The value is queued right before baseAttack, whose draw places the ghost at x = 700.
        draws.push(700);
        ghost->baseAttack();
        EXPECT_FALSE(ghost->alive()) << state;
        EXPECT_DOUBLE_EQ(ghost->image()->getPosition().x, 700) << state;
        ms(1250);
        EXPECT_EQ(ghost->alive(), std::string(state) == "run") << state;
        EXPECT_EQ(ghost->state(), std::string(state) == "run" ? EnemyState::run : EnemyState::dead) << state;
    }
    // The last ghost is the one from the "cleared" pass. One flash is expected over the whole
    // test.
    enemies.back()->hit(push(0, 0));
    EXPECT_EQ(world.flashes, 1);
}

TEST_F(OlderEnemiesTest, TheMinotaurRunsDownPunchAndFireInTurn) {
    MinoBase mino{layers, skins};
    auto boss = std::make_shared<BossMinotaurus>(services, enemyServices, mino, layers, globals().resourceDirectory);
    enemies.push_back(boss);
    boss->initialize();
    EXPECT_EQ(boss->stats().maxHp, 300);
    EXPECT_EQ(layers.findObjLayer(*boss->emitter()), std::string("enemy_hitEffect"));
    boss->reset();
    EXPECT_EQ(layers.findObjLayer(*boss->display_obj()), std::string(BossMinotaurus::kLayer));
    EXPECT_EQ(layers.findObjLayer(*boss->leftArm().display_obj()), std::string(BossMinotaurus::kLayer));
    EXPECT_DOUBLE_EQ(boss->rightArm().display_obj()->x(), BossMinotaurus::kStartX);

    boss->baseAttack();  // the down attack: walk to 480 in 3000 ms, then strike
    EXPECT_EQ(boss->patternPosition(), 1);
    EXPECT_EQ(boss->lastAnimation(), "std");
    ms(1500);
    // Halfway in time the arm must be halfway between 3000 and 480, at 1740, so the walk is even
    // and the arms travel with the body. The body covers 0.84 points a ms, so the margin of 30 is
    // about two frames.
    EXPECT_NEAR(boss->leftArm().display_obj()->x(), (3000 + 480) / 2.0, 30);
    // Together with the first half this makes 3020 ms, just past the end of the walk.
    ms(1520);
    EXPECT_DOUBLE_EQ(boss->image()->getPosition().x, 480);
    EXPECT_EQ(boss->lastAnimation(), "skill_down");
    ms(620);
    // The arm is in front only during the strike; the last check expects it back on the boss's own
    // layer.
    EXPECT_EQ(layers.findObjLayer(*boss->leftArm().display_obj()), std::string("enemy_front"));
    ms(700);  // the strike ends: stand, and the punch at once
    // The position moves on when an attack starts, as the 1 right after baseAttack showed, so 2
    // means that the punch has begun.
    EXPECT_EQ(boss->patternPosition(), 2);
    EXPECT_EQ(layers.findObjLayer(*boss->leftArm().display_obj()), std::string(BossMinotaurus::kLayer));
}

}  // namespace
}  // namespace ov::testing
