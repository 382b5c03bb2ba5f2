// The emitter node on the virtual clock: it steps itself every frame, and
// fades with its own alpha.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/canvas.h"
#include "platform/display/texture.h"
#include "platform/particles/particle_emitter.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// Runs an emitter read from sparks.pex through a TestRuntime's frames and checks its particle
// count, and what it draws, at chosen moments. The fixture ties the emitter to the app, so tests
// that leave it out of the stage still see it step. Rendering goes to a canvas that adds up
// triangles over its calls but keeps just the latest call's blend and first alpha, so each
// rendering test makes a new one.
class CountingCanvas : public Canvas {
public:
    void drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t count, const std::uint16_t*,
                       std::size_t indexCount) override {
        blend = state.blend;
        triangles += indexCount / 3;
        if (count) firstAlpha = vertices[0].a;
    }
    std::size_t triangles = 0;
    float firstAlpha = 0;
    BlendMode blend = BlendMode::Normal;
};

std::string fixtureDirectory() {
    const char* root = std::getenv("OV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/platform/particles/fixtures";
}

class ParticleEmitterTest : public ::testing::Test {
protected:
    TestRuntime runtime;
    // The runtime stands above this member because the emitter needs its app; members are built in
    // order and destroyed in reverse.
    std::shared_ptr<ParticleEmitter> emitter = make<ParticleEmitter>(
        EmitterConfig::fromParams(loadPexFile(fixtureDirectory() + "/sparks.pex")),
        std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}), &runtime.app());
};

TEST_F(ParticleEmitterTest, StepsOnTheVirtualClock) {
    runtime.stage().insert(emitter);
    runtime.app().advanceFrames(31);  // the first frame only notes the time: 30 steps, half a second
    EXPECT_NEAR(emitter->particleCount(), 50, 1);
    emitter->stop();
    // Stopping ends births only. The particles live one second, 60 frames, so 62 frames see the
    // last one out.
    runtime.app().advanceFrames(62);
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, DrawsEveryParticleWithTheNodesAlphaAndTheFilesBlend) {
    runtime.app().advanceFrames(11);
    int live = emitter->particleCount();
    ASSERT_GT(live, 0);
    emitter->setAlpha(0.5);
    CountingCanvas canvas;
    DrawContext context;
    context.canvas = &canvas;
    emitter->render(context);
    EXPECT_EQ(canvas.triangles, static_cast<std::size_t>(live) * 2);
    // Particles start at alpha 1, so the node's 0.5 is the ceiling; the floor leaves room for
    // fading over the ten steps run so far.
    EXPECT_LE(canvas.firstAlpha, 0.5f);
    EXPECT_GT(canvas.firstAlpha, 0.4f);
    EXPECT_EQ(canvas.blend, BlendMode::Add);
}

TEST_F(ParticleEmitterTest, AlphaTweenFadesTheWholeEmitter) {
    runtime.app().advanceFrames(11);
    TweenParams fade;
    fade.values[TweenProperty::Alpha] = 0;
    fade.time = 500;
    runtime.app().tweens().to(runtime.app().lifetime(), emitter, fade);
    // 500 ms is 30 frames, and one more makes sure the tween has ended.
    runtime.app().advanceFrames(31);
    CountingCanvas canvas;
    DrawContext context;
    context.canvas = &canvas;
    emitter->render(context);
    EXPECT_EQ(emitter->alpha(), 0);
    EXPECT_GT(emitter->particleCount(), 0);
    EXPECT_EQ(canvas.triangles, 0u);
}

TEST_F(ParticleEmitterTest, PauseFreezesParticlesAndSkipsThePausedTime) {
    // Half a second into a one-second life no particle is old enough to die, so a frame after
    // resuming can only add: 100 a second is one or two a frame.
    runtime.app().advanceFrames(31);
    int live = emitter->particleCount();
    double y = emitter->system().particles().front().y;
    emitter->pause();
    runtime.app().advanceFrames(120);
    EXPECT_EQ(emitter->particleCount(), live);
    EXPECT_EQ(emitter->system().particles().front().y, y);
    emitter->resume();
    runtime.app().advanceFrames(1);
    // One frame's worth of change, not the two paused seconds.
    EXPECT_NEAR(emitter->particleCount(), live + 1, 1);
}

TEST_F(ParticleEmitterTest, GoneNodeStopsListening) {
    // Never inserted in the stage, the node dies with this pointer.
    emitter.reset();
    runtime.app().advanceFrames(3);  // would crash if the frame listener outlived the node
    SUCCEED();
}

TEST(ParticleEmitterFactoryTest, TextureMustStayInsideTheBaseDirectory) {
    TestRuntime runtime;
    // The caller's name replaces the file's, so loading succeeds and the refusal has to come from
    // fromParams.
    auto params = loadPexFile(fixtureDirectory() + "/sparks.pex", std::string("../secret.png"));
    EXPECT_THROW(ParticleEmitter::fromParams(params, fixtureDirectory()), ScriptError);
}

}  // namespace
}  // namespace plat
