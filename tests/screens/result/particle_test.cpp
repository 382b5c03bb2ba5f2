// The sparkles: the opacity bands at 80, 225 and 573, a flake going back to
// the bottom and fading in again, how the flakes are made, and the frame
// listener that stop removes.

#include <gtest/gtest.h>

#include "platform/app/random.h"
#include "screens/result/particle_resultscene.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {
namespace {

using Particle = ParticleResultScene;

TEST(ParticleBandsTest, OpacityFollowsTheBandOfTheNewHeight) {
    struct Case {
        double y, maxAlpha, before, expected;
    } cases[] = {
        {80, 0.5, 0.3, 0.3},  // the top: kept (the flake goes back to the bottom)
        {152.5, 0.6, 1, 0.6 / 145 * 72.5},  // fading out towards the top
        {225, 0.6, 1, 0.6 / 145 * 145},  // the top rule still holds at 225
        {226, 0.6, 0, 1},  // the middle: capped at 1, not at maxAlpha
        {563, 0.5, 1, 0.5 / 25 * 10},  // rising from the bottom
        {573, 0.5, 1, 0},
        {580, 0.5, 0.2, 0.2},  // below the band: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_NEAR(Particle::alphaAt(c.y, c.maxAlpha, c.before), c.expected, 1e-12);
    }
}

class ParticleTest : public ScreensTest {
protected:
    ParticleTest() : particle(*context, rt.app(), random) {}
    plat::ScriptedRandom random;
    Particle particle;
};

TEST_F(ParticleTest, AFlakeAtTheTopStartsAgainBelowTheBandAsFaintAsItWas) {
    particle.initialize();
    Particle::Flake flake = particle.flakes(0).front();
    flake.yAdjust = 0;
    flake.xAdjust = 0;
    flake.maxAlpha = 0.5;
    flake.image->setPosition(0, 80.5);
    flake.image->setAlpha(0.1);
    Particle::move(flake, Particle::Swing::Wide);
    EXPECT_DOUBLE_EQ(flake.image->y(), Particle::kRestart);
    EXPECT_DOUBLE_EQ(flake.image->x(), (std::sin((80.5 - 161) / 100) + 1) * 150 + 320);
    EXPECT_DOUBLE_EQ(flake.image->alpha(), 0.1);
    for (int i = 0; i < 25; ++i) Particle::move(flake, Particle::Swing::Narrow);
    EXPECT_DOUBLE_EQ(flake.image->y(), 573);
    EXPECT_DOUBLE_EQ(flake.image->alpha(), 0);
    for (int i = 0; i < 10; ++i) Particle::move(flake, Particle::Swing::Narrow);
    EXPECT_NEAR(flake.image->alpha(), 0.5 / 25 * 10, 1e-12);
}

TEST_F(ParticleTest, FlakesAreDrawnFromTheirRangesInScreenBlend) {
    // First large flake: y 540 (starts unseen), yAdjust 1-15, xAdjust 1000-500, alpha 0.3, size 0.5.
    for (int v : {540, 1, 1000, 3, 5}) random.push(v);
    // First small flake: y 300, yAdjust 30-15, xAdjust 1-5000, alpha 1.0, size 1.0.
    for (int i = 0; i < 9; ++i)
        for (int v : {300, 1, 1, 1, 5}) random.push(v);
    for (int v : {300, 30, 1, 10, 10}) random.push(v);
    particle.initialize();
    ASSERT_EQ(particle.flakes(0).size(), 25u);
    ASSERT_EQ(particle.flakes(1).size(), 25u);
    const Particle::Flake& large = particle.flakes(0)[0];
    EXPECT_EQ(large.yAdjust, -14);
    EXPECT_EQ(large.xAdjust, 500);
    EXPECT_DOUBLE_EQ(large.maxAlpha, 0.3);
    EXPECT_DOUBLE_EQ(large.image->xScale(), 0.5);
    EXPECT_DOUBLE_EQ(large.image->alpha(), 0);
    const Particle::Flake& small = particle.flakes(0)[10];
    EXPECT_EQ(small.yAdjust, 15);
    EXPECT_EQ(small.xAdjust, 1 - 5000);
    EXPECT_DOUBLE_EQ(small.image->alpha(), 1);
    for (int g = 0; g < 2; ++g) {
        EXPECT_DOUBLE_EQ(particle.group(g)->x(), -400);
        for (const auto& f : particle.flakes(g)) EXPECT_EQ(f.image->blendMode(), plat::BlendMode::Screen);
    }
    EXPECT_FALSE(particle.display_obj()->isVisible());
}

TEST_F(ParticleTest, RunMovesTheFlakesEveryFrameAndStopHaltsThem) {
    particle.initialize();
    rt.stage().insert(particle.display_obj());
    particle.run();
    EXPECT_TRUE(particle.display_obj()->isVisible());
    const double start = particle.flakes(1)[3].image->y();
    frames(10);
    const double moved = particle.flakes(1)[3].image->y();
    EXPECT_NE(moved, start);
    particle.stop();
    EXPECT_FALSE(particle.running());
    EXPECT_FALSE(particle.display_obj()->isVisible());
    frames(10);
    EXPECT_EQ(particle.flakes(1)[3].image->y(), moved);
    particle.removeAll();
}

}  // namespace
}  // namespace ov::test
