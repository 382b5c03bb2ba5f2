// The .pex reader and the emitter simulation on fixed time steps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "platform/particles/particle_system.h"
#include "platform/particles/pex_file.h"

namespace plat {
namespace {

std::string fixture(const std::string& name) {
    const char* root = std::getenv("OV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/platform/particles/fixtures/" + name;
}

TEST(PexFileTest, KeysFromElementAndAttributeNames) {
    ParticleParams params = loadPexFile(fixture("sparks.pex"));
    struct Case {
        const char* key;
        double value;
    };
    for (const Case& c :
         {Case{"speed", 500}, Case{"speedVariance", -15.5}, Case{"angleVariance", 0.00001},
          Case{"sourcePositionVariancex", 10}, Case{"sourcePositionVariancey", 0}, Case{"gravityy", -100},
          Case{"startColorRed", 1}, Case{"startColorGreen", 0.5}, Case{"startColorBlue", 0.25},
          Case{"startColorAlpha", 1}, Case{"FinishParticleSizeVariance", 0}, Case{"blendFuncDestination", 1}}) {
        ASSERT_TRUE(params.has(c.key)) << c.key;
        EXPECT_DOUBLE_EQ(params.get(c.key), c.value) << c.key;
    }
    // A lifespan of 0 reads as 1, under both spellings.
    EXPECT_EQ(params.get("particleLifeSpan"), 1);
    EXPECT_EQ(params.get("particleLifespan"), 1);
    EXPECT_FALSE(params.has("rotationStart"));
    EXPECT_FALSE(params.has("rotationEnd"));
    EXPECT_FALSE(params.has("textureData"));
    EXPECT_EQ(params.textureName, "spark_texture.png");
    EXPECT_EQ(params.textureFileName, "spark_texture.png");
}

TEST(PexFileTest, CallersTextureWinsAndLifespanIsKept) {
    auto params = parsePex(R"(<particleEmitterConfig><particleLifeSpan value="2.5"/>
        <texture name="file.png"/></particleEmitterConfig>)",
                           std::string("texture.png"));
    EXPECT_EQ(params.textureFileName, "texture.png");
    EXPECT_EQ(params.textureName, "file.png");
    EXPECT_EQ(params.get("particleLifespan"), 2.5);
}

TEST(PexFileTest, AMissingFileIsReported) { EXPECT_THROW(loadPexFile(fixture("missing.pex")), std::runtime_error); }

// The reader scans tags; it never asks for well-formed XML.
TEST(PexFileTest, EveryTagThatFitsIsReadWhateverEnclosesIt) {
    struct Case {
        const char* what;
        const char* text;
        std::map<std::string, double> values;
    };
    const Case cases[] = {
        {"an unclosed root", R"(<particleEmitterConfig><speed value="90"/>)", {{"speed", 90}}},
        {"a nested element",
         R"(<particleEmitterConfig><group><angle value="45"/></group></particleEmitterConfig>)",
         {{"angle", 45}}},
        {"another root name", R"(<emitter><speed value="3"/></emitter>)", {{"speed", 3}}},
        {"a tag without its slash", R"(<duration value="-1.00">)", {{"duration", -1}}},
        {"single quotes and blanks", "<gravity x = '0'  y='-50' />", {{"gravityx", 0}, {"gravityy", -50}}},
        {"a tag inside a comment", R"(<!-- <speed value="7"/> -->)", {{"speed", 7}}},
        {"no tags at all", "not a particle file", {}},
        {"a name without a value", R"(<speed value/>)", {}},
        {"a broken tag", R"(<speed value="1")", {}},
        {"NaN and infinity", R"(<a value="nan"/><b value="inf"/><c value="-infinity"/><d value="1e999"/>)", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsePex(c.text).values, c.values) << c.what;
    }
}

TEST(PexFileTest, TheTextureNameIsReadWholeAndItsDataIgnored) {
    auto params = parsePex(R"(<texture data="H4s+IA/AA==" name="spark_texture-2.png"/><speed value="5"/>)");
    EXPECT_EQ(params.textureName, "spark_texture-2.png");
    EXPECT_EQ(params.textureFileName, "spark_texture-2.png");
    EXPECT_FALSE(params.has("textureData"));
    EXPECT_EQ(params.get("speed"), 5);
}

TEST(EmitterConfigTest, FromTheFixture) {
    EmitterConfig config = EmitterConfig::fromParams(loadPexFile(fixture("sparks.pex")));
    EXPECT_EQ(config.maxParticles, 100);
    EXPECT_EQ(config.lifespan, 1);
    EXPECT_EQ(config.startSize, 32);
    EXPECT_EQ(config.blendMode(), BlendMode::Add);
    EXPECT_EQ(config.texture, "spark_texture.png");
    EXPECT_EQ(config.type, EmitterType::Gravity);
}

class ParticleSystemTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;
    void run(ParticleSystem& system, int frames) {
        for (int i = 0; i < frames; ++i) system.update(kFrame);
    }
    EmitterConfig config = EmitterConfig::fromParams(loadPexFile(fixture("sparks.pex")));
};

TEST_F(ParticleSystemTest, EmitsMaxOverLifespanPerSecondUpToTheMaximum) {
    ParticleSystem system(config);
    run(system, 30);  // half a second at 100 per second
    EXPECT_NEAR(system.count(), 50, 1);
    run(system, 90);  // particles now die as fast as they are born, capped at 100
    EXPECT_LE(system.count(), 100);
    EXPECT_GE(system.count(), 98);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesRunOut) {
    ParticleSystem system(config);
    run(system, 30);
    system.stop();
    int before = system.count();
    run(system, 1);
    EXPECT_LE(system.count(), before);
    run(system, 61);
    EXPECT_EQ(system.count(), 0);
    system.start();
    run(system, 6);
    EXPECT_GT(system.count(), 0);
}

TEST_F(ParticleSystemTest, DurationEndsEmission) {
    config.duration = 0.25;
    ParticleSystem system(config);
    run(system, 16);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_NEAR(system.count(), 25, 1);
    run(system, 61);
    EXPECT_EQ(system.count(), 0);
}

// One particle at a time: with a 2.01 s life the emitter waits 2.01 s for
// the first, which is born in frame 121 and ages with that frame.
TEST_F(ParticleSystemTest, GravityParticleMotionSizeAndColour) {
    config.maxParticles = 1;
    config.sourceVarianceX = 0;
    config.speedVariance = 0;
    config.angleVariance = 0;
    config.lifespan = 2.01;
    ParticleSystem system(config);
    run(system, 120);
    EXPECT_EQ(system.count(), 0);
    run(system, 60);  // the particle has aged 60 frames, one second
    ASSERT_EQ(system.count(), 1);
    const Particle& p = system.particles()[0];
    // Straight up at 500, slowed by gravity -100 each step: after n steps
    // vy = 500 - 100 n dt and y = sum of the velocities times dt.
    EXPECT_NEAR(p.vy, 400, 1e-6);
    EXPECT_NEAR(p.y, 500 - 100 * kFrame * kFrame * 60 * 61 / 2, 1e-6);
    EXPECT_NEAR(p.x, 0, 1e-9);
    // Size 32 -> 8 and red 1 -> 0 over the life.
    EXPECT_NEAR(p.size, 32 - 24 / 2.01, 1e-4);
    EXPECT_NEAR(p.color.r, 1 - 1 / 2.01, 1e-4);
}

TEST_F(ParticleSystemTest, RadialEmittersCircleTheSource) {
    config.type = EmitterType::Radial;
    config.maxParticles = 1;
    config.lifespan = 4.01;
    config.angle = 0;
    config.angleVariance = 0;
    config.maxRadius = 100;
    config.minRadius = 20;
    config.rotatePerSecond = 90;
    ParticleSystem system(config);
    run(system, 241 + 119);  // born in frame 241, then two seconds old
    ASSERT_EQ(system.count(), 1);
    const Particle& p = system.particles()[0];
    // The radius shrinks from 100 towards 20 over the life; the angle turned
    // 180 degrees, which puts it on the positive x axis.
    double radius = 100 - 80 / 4.01 * 2;
    EXPECT_NEAR(p.x, radius, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
}

}  // namespace
}  // namespace plat
