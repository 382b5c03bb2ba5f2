#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "tests/core/recording_audio.h"
#include "platform/runtime/runtime.h"
#include "tests/core/shared_record.h"

namespace ov {
namespace {

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        globals().resourceDirectory = "/docs";
        auto backend = std::make_unique<testing::RecordingBackend>();
        out = backend.get();
        audio = std::make_unique<plat::Audio>(std::move(backend));
        runtime.setAudio(audio.get());
        sfx::reset();
        soundtrack.reset();
    }
    void TearDown() override {
        sfx::reset();
        soundtrack.reset();
        runtime.setAudio(nullptr);
    }
    plat::TestRuntime runtime;
    std::unique_ptr<plat::Audio> audio;
    testing::RecordingBackend* out = nullptr;
    Soundtrack soundtrack{runtime, globals()};
};

TEST_F(Sound, ContextSetsLoadOnceAndNamesListedTwiceGiveOneEntry) {
    sfx::initialize("battle");
    sfx::initialize("battle");
    EXPECT_EQ(out->loads.size(), 26u);
    EXPECT_EQ(sfx::loadedCount(), 26u);
    EXPECT_EQ(out->loads.front(), "/docs/se/attack_melee.wav");
    sfx::initialize("eventScene");
    EXPECT_EQ(out->frees, 26);
    EXPECT_EQ(sfx::loadedCount(), 24u);
    EXPECT_EQ(sfx::currentScene(), "eventScene");
    EXPECT_EQ(sfx::contextSet("village").size(), 6u);
}

TEST_F(Sound, EffectsOutsideTheSetOrWhileMutedAreSilent) {
    sfx::initialize("eventScene");
    sfx::play("Warning_Sound.wav");
    EXPECT_TRUE(out->played.empty());
    sfx::mute();
    sfx::play("jump.wav");
    EXPECT_TRUE(out->played.empty());
    sfx::unmute();
    sfx::play("jump.wav");
    EXPECT_EQ(out->played, std::vector<std::string>{"/docs/se/jump.wav"});
}

TEST_F(Sound, TheSameTrackIsNotRestartedButStopThenStartIs) {
    soundtrack.start("Village.mp3");
    soundtrack.start("Village.mp3");
    EXPECT_EQ(out->music.size(), 1u);
    soundtrack.stop();
    soundtrack.start("Village.mp3");
    EXPECT_EQ(out->music, (std::vector<std::string>{"/docs/bgm/Village.mp3", "/docs/bgm/Village.mp3"}));
    soundtrack.start("");
    EXPECT_EQ(out->music.size(), 2u);
}

TEST_F(Sound, MuteCarriesOverToTheNextTrackAndUnmuteRestoresTheVolume) {
    soundtrack.start("Village.mp3");
    soundtrack.mute();
    EXPECT_EQ(out->volume, 0);
    soundtrack.start("House.mp3");
    EXPECT_EQ(out->volume, 0);
    EXPECT_TRUE(out->musicOn);
    soundtrack.unmute();
    EXPECT_DOUBLE_EQ(out->volume, 0.7);
}

TEST_F(Sound, ASecondMuteKeepsTheSavedVolume) {
    soundtrack.mute();
    soundtrack.mute();
    soundtrack.unmute();
    EXPECT_DOUBLE_EQ(out->volume, 0.7);
    EXPECT_FALSE(soundtrack.isMuted());
}

TEST_F(Sound, EachRunKeepsItsOwnTrack) {
    Soundtrack second{runtime, globals()};
    soundtrack.start("Village.mp3");
    EXPECT_EQ(soundtrack.playing(), "Village.mp3");
    EXPECT_EQ(second.playing(), "");
    second.reset();
    EXPECT_EQ(soundtrack.playing(), "Village.mp3");
}

}  // namespace
}  // namespace ov
