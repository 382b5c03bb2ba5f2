/*
 * Checks the sfx and soundtrack functions against an output that writes down every path it
 * receives. These are free functions working on shared state, so the fixture installs the output
 * and resets both before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/globals.h"
#include "core/sfx.h"
#include "core/sound_output.h"
#include "core/soundtrack.h"

namespace ov {
namespace {

class RecordingOutput : public SoundOutput {
public:
    // Loading always succeeds here, so the number of loads equals the number of effects the set
    // asks for.
    bool loadEffect(const std::string& path) override {
        loads.push_back(path);
        return true;
    }
    void playEffect(const std::string& path) override { played.push_back(path); }
    void releaseEffect(const std::string& path) override { released.push_back(path); }
    void playMusic(const std::string& path) override {
        music.push_back(path);
        musicOn = true;
    }
    void stopMusic() override { musicOn = false; }
    // Music counts as playing from playMusic() until stopMusic(), whatever the volume.
    bool musicPlaying() const override { return musicOn; }
    double musicVolume() const override { return volume; }
    void setMusicVolume(double v) override { volume = v; }

    std::vector<std::string> loads, played, released, music;
    bool musicOn = false;
    // The starting volume, and so the value that unmute() has to bring back.
    double volume = 0.7;
};

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        globals().resourceDirectory = "/docs";
        setSoundOutput(&out);
        sfx::reset();
        soundtrack::reset();
    }
    void TearDown() override {
        // Both resets come before the output is removed, and the output is removed before this
        // fixture and its member are destroyed.
        sfx::reset();
        soundtrack::reset();
        setSoundOutput(nullptr);
    }
    RecordingOutput out;
};

TEST_F(Sound, ContextSetsLoadOnceAndNamesListedTwiceGiveOneEntry) {
    sfx::initialize("battle");
    // The repeated call must not load again, so the count stays at the 26 distinct names of the
    // set.
    sfx::initialize("battle");
    EXPECT_EQ(out.loads.size(), 26u);
    EXPECT_EQ(sfx::loadedNames().size(), 26u);
    EXPECT_EQ(out.loads.front(), "/docs/se/attack_melee.wav");
    sfx::initialize("eventScene");
    // Changing the set releases everything loaded for the previous one.
    EXPECT_EQ(out.released.size(), 26u);
    EXPECT_EQ(sfx::loadedNames().size(), 24u);
    EXPECT_EQ(sfx::contextSet("village").size(), 6u);
}

TEST_F(Sound, EffectsOutsideTheSetOrWhileMutedAreSilent) {
    sfx::initialize("eventScene");
    // This name is not in the eventScene set, so it is silent even without a mute; "jump.wav" is
    // in it and is silenced only by the mute.
    sfx::play("Warning_Sound.wav");
    EXPECT_TRUE(out.played.empty());
    sfx::mute();
    sfx::play("jump.wav");
    EXPECT_TRUE(out.played.empty());
    sfx::unmute();
    sfx::play("jump.wav");
    EXPECT_EQ(out.played, std::vector<std::string>{"/docs/se/jump.wav"});
}

TEST_F(Sound, TheSameTrackIsNotRestartedButStopThenStartIs) {
    soundtrack::start("Village.mp3");
    soundtrack::start("Village.mp3");
    EXPECT_EQ(out.music.size(), 1u);
    // Without this stop the third start would be ignored just like the second.
    soundtrack::stop();
    soundtrack::start("Village.mp3");
    EXPECT_EQ(out.music, (std::vector<std::string>{"/docs/bgm/Village.mp3", "/docs/bgm/Village.mp3"}));
    soundtrack::start("");
    EXPECT_EQ(out.music.size(), 2u);
}

TEST_F(Sound, MuteCarriesOverToTheNextTrackAndUnmuteRestoresTheVolume) {
    soundtrack::start("Village.mp3");
    soundtrack::mute();
    EXPECT_EQ(out.volume, 0);
    // Starting a track does not lift the mute: the music runs, but the volume stays 0 until
    // unmute().
    soundtrack::start("House.mp3");
    EXPECT_EQ(out.volume, 0);
    EXPECT_TRUE(out.musicOn);
    soundtrack::unmute();
    EXPECT_DOUBLE_EQ(out.volume, 0.7);
}

TEST_F(Sound, ASecondMuteKeepsTheSavedVolume) {
    soundtrack::mute();
    // The saved 0.7 must survive this call, made when the current volume is already 0.
    soundtrack::mute();
    soundtrack::unmute();
    EXPECT_DOUBLE_EQ(out.volume, 0.7);
    EXPECT_FALSE(soundtrack::isMuted());
}

}  // namespace
}  // namespace ov
