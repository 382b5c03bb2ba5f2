/*
 * Checks the effect sets and the music track of a game context against a backend that only records
 * what it is asked to load, free, play or set. Effects are loaded as a set per scene name, and
 * play() sounds only what the current set holds; music is one track at a time with a saved volume
 * for muting. Paths are built from the shared record's art folder, so tests change that folder to
 * see when it is read. Two tests add a second context to show that sets and tracks are not shared.
 */
#include <gtest/gtest.h>

#include "core/game_context.h"
#include "core/globals.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "tests/core/fake_gateway.h"
#include "tests/core/recording_audio.h"
#include "tests/core/test_context.h"
#include "platform/runtime/runtime.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        globals().resourceDirectory = "/docs";
        auto backend = std::make_unique<testing::RecordingBackend>();
        // Taken before the move, since audio owns the backend from then on; the pointer is good
        // only as long as audio lives.
        out = backend.get();
        audio = std::make_unique<plat::Audio>(std::move(backend));
        runtime.setAudio(audio.get());
        soundtrack.reset();
    }
    void TearDown() override {
        soundtrack.reset();
        runtime.setAudio(nullptr);
    }
    plat::TestRuntime runtime;
    testing::FakeGateway gateway{runtime};
    GameContext context = testing::freshContext(runtime, gateway);
    std::unique_ptr<plat::Audio> audio;
    testing::RecordingBackend* out = nullptr;
    // These refer into context, so context has to stay declared above them.
    Soundtrack& soundtrack = context.soundtrack();
    Sfx& sfx = context.sfx();
};

TEST_F(Sound, ContextSetsLoadOnceAndNamesListedTwiceGiveOneEntry) {
    sfx.initialize("battle");
    sfx.initialize("battle");
    // Still 26 after two calls: asking for the set that is already current loads nothing.
    EXPECT_EQ(out->loads.size(), 26u);
    EXPECT_EQ(sfx.loadedCount(), 26u);
    EXPECT_EQ(out->loads.front(), "/docs/se/attack_melee.wav");
    sfx.initialize("eventScene");
    // Changing sets frees the whole old one, 26 effects, and the 24 counted next are the new set
    // alone.
    EXPECT_EQ(out->frees, 26);
    EXPECT_EQ(sfx.loadedCount(), 24u);
    EXPECT_EQ(sfx.currentScene(), "eventScene");
    EXPECT_EQ(Sfx::contextSet("village").size(), 6u);
}

TEST_F(Sound, EffectsOutsideTheSetOrWhileMutedAreSilent) {
    sfx.initialize("eventScene");
    sfx.play("Warning_Sound.wav");
    EXPECT_TRUE(out->played.empty());
    sfx.mute();
    sfx.play("jump.wav");
    EXPECT_TRUE(out->played.empty());
    sfx.unmute();
    sfx.play("jump.wav");
    // One entry only: the effect asked for while muted was dropped, not kept for after unmute().
    EXPECT_EQ(out->played, std::vector<std::string>{"/docs/se/jump.wav"});
}

// The start-up names the downloaded art after the context is built: each set
// is read from the folder named when it loads, the bundled assets before.
TEST_F(Sound, EachSetLoadsFromTheArtFolderOfItsTime) {
    // An empty folder name means the bundled assets, so the first set loads from the device's own
    // directory.
    globals().resourceDirectory.clear();
    sfx.initialize("village");
    EXPECT_EQ(out->loads.front(), runtime.device().resourceDirectory() + "/se/UI_touch.wav");
    globals().resourceDirectory = "/downloaded";
    sfx.initialize("battle");
    EXPECT_EQ(out->loads.back(), "/downloaded/se/Fireball.wav");
}

TEST_F(Sound, EachRunKeepsItsOwnEffectSet) {
    GameContext second(runtime, gateway, globals());
    sfx.initialize("battle");
    EXPECT_EQ(sfx.currentScene(), "battle");
    EXPECT_EQ(second.sfx().currentScene(), "");
}

TEST_F(Sound, WithoutAudioEveryEffectIsSilentAndNothingIsLoaded) {
    runtime.setAudio(nullptr);
    sfx.initialize("battle");
    sfx.play("jump.wav");
    sfx.mute();
    // With no audio there is nothing to mute and the state stays off, but the scene name is still
    // taken over, as checked below.
    EXPECT_FALSE(sfx.isMuted());
    EXPECT_EQ(sfx.loadedCount(), 0u);
    EXPECT_EQ(sfx.currentScene(), "battle");
    EXPECT_TRUE(out->loads.empty());
}

TEST_F(Sound, EachTrackStartsFromTheArtFolderOfItsTime) {
    globals().resourceDirectory.clear();
    soundtrack.start("Village.mp3");
    globals().resourceDirectory = "/downloaded";
    soundtrack.start("House.mp3");
    EXPECT_EQ(out->music, (std::vector<std::string>{runtime.device().resourceDirectory() + "/bgm/Village.mp3",
                                                    "/downloaded/bgm/House.mp3"}));
}

TEST_F(Sound, TheSameTrackIsNotRestartedButStopThenStartIs) {
    soundtrack.start("Village.mp3");
    soundtrack.start("Village.mp3");
    EXPECT_EQ(out->music.size(), 1u);
    soundtrack.stop();
    // stop() forgets the current track, so the same name counts as new and is started again.
    soundtrack.start("Village.mp3");
    EXPECT_EQ(out->music, (std::vector<std::string>{"/docs/bgm/Village.mp3", "/docs/bgm/Village.mp3"}));
    soundtrack.start("");
    // An empty name starts nothing, so the count stays at two.
    EXPECT_EQ(out->music.size(), 2u);
}

TEST_F(Sound, MuteCarriesOverToTheNextTrackAndUnmuteRestoresTheVolume) {
    soundtrack.start("Village.mp3");
    soundtrack.mute();
    EXPECT_EQ(out->volume, 0);
    soundtrack.start("House.mp3");
    EXPECT_EQ(out->volume, 0);
    // Muting sets the volume to 0 and leaves the music running, so unmute() needs only to put 0.7
    // back.
    EXPECT_TRUE(out->musicOn);
    soundtrack.unmute();
    EXPECT_DOUBLE_EQ(out->volume, 0.7);
}

TEST_F(Sound, ASecondMuteKeepsTheSavedVolume) {
    soundtrack.mute();
    // If this call saved the volume again it would save the 0 set by the first, and unmute() would
    // leave the music silent.
    soundtrack.mute();
    soundtrack.unmute();
    EXPECT_DOUBLE_EQ(out->volume, 0.7);
    EXPECT_FALSE(soundtrack.isMuted());
}

TEST_F(Sound, EachRunKeepsItsOwnTrack) {
    GameContext second(runtime, gateway, globals());
    soundtrack.start("Village.mp3");
    EXPECT_EQ(soundtrack.playing(), "Village.mp3");
    EXPECT_EQ(second.soundtrack().playing(), "");
    // Resetting one context's music must not stop the track of the other, though both use the same
    // audio.
    second.soundtrack().reset();
    EXPECT_EQ(soundtrack.playing(), "Village.mp3");
}

}  // namespace
}  // namespace ov
