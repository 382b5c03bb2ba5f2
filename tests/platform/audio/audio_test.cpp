// Effects and the music channel on SDL's dummy audio device (the test
// environment selects it), with a counting layer to see what reached it.

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/wav_writer.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// Passes everything on and counts the calls.
class CountingBackend final : public AudioBackend {
public:
    // Takes ownership of the wrapped backend. Each counter goes up before the call is passed on,
    // so failed attempts count as well; stopping, volume and queries pass through uncounted.
    explicit CountingBackend(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}
    SoundId loadSound(const std::string& path) override {
        ++loads;
        return inner_->loadSound(path);
    }
    void freeSound(SoundId sound) override {
        ++frees;
        inner_->freeSound(sound);
    }
    void playSound(SoundId sound) override {
        ++plays;
        inner_->playSound(sound);
    }
    bool startMusic(const std::string& path) override {
        ++starts;
        return inner_->startMusic(path);
    }
    void stopMusic() override { inner_->stopMusic(); }
    bool musicPlaying() const override { return inner_->musicPlaying(); }
    void setMusicVolume(double volume) override { inner_->setMusicVolume(volume); }
    double musicVolume() const override { return inner_->musicVolume(); }

    int loads = 0, frees = 0, plays = 0, starts = 0;

private:
    std::unique_ptr<AudioBackend> inner_;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto counting = std::make_unique<CountingBackend>(openAudioBackend(true));
        // Taken before the move below hands the backend to Audio. The pointer is for looking at
        // the counters only and is valid as long as audio lives.
        device = counting.get();
        audio =
            std::make_unique<Audio>(std::move(counting), [this](const std::string& line) { reports.push_back(line); });
        // All three files hold WAV tones, even those named .mp3.
        for (const char* name : {"Village.mp3", "House.mp3", "coin.wav"}) writeToneWav(path(name), 440, 300);
    }
    std::string path(const std::string& name) const { return folder.path() + "/" + name; }

    // Declared before audio and so destroyed after it, which keeps the files in place while the
    // device may still have them open.
    TempFolder folder;
    CountingBackend* device = nullptr;
    std::unique_ptr<Audio> audio;
    std::vector<std::string> reports;
};

TEST_F(AudioTest, TheSameTrackIsNotRestartedButAStoppedOneIs) {
    MusicChannel& music = audio->music();
    music.start(path("Village.mp3"));
    ASSERT_TRUE(music.isPlaying());
    music.start(path("Village.mp3"));
    EXPECT_EQ(device->starts, 1);
    music.start(path("House.mp3"));
    EXPECT_EQ(device->starts, 2);
    EXPECT_EQ(music.track(), path("House.mp3"));
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    // Stopping clears the track name. That is why the next start of House.mp3 is not taken for the
    // track already playing and reaches the device as the third start.
    EXPECT_EQ(music.track(), "");
    music.start(path("House.mp3"));
    EXPECT_EQ(device->starts, 3);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioTest, MuteSavesTheVolumeAndCarriesOverToTheNextTrack) {
    MusicChannel& music = audio->music();
    music.setVolume(0.5);
    music.start(path("Village.mp3"));
    music.mute();
    EXPECT_EQ(music.volume(), 0);
    EXPECT_TRUE(music.isPlaying());  // plays on, silently
    // If this call saved the current volume again, it would store 0 and unmute would bring back
    // silence instead of 0.5.
    music.mute();  // a second mute keeps what the first saved
    music.start(path("House.mp3"));
    // The new track must not reset the volume: muting belongs to the channel, not to one track.
    EXPECT_EQ(music.volume(), 0);
    music.unmute();
    EXPECT_NEAR(music.volume(), 0.5, 0.01);
}

TEST_F(AudioTest, MissingMusicIsReportedOnceAndPlaysNothing) {
    MusicChannel& music = audio->music();
    music.start(path("Journey.mp3"));
    // The first failure leaves no current track, yet the second request for the same file must not
    // add another report.
    music.start(path("Journey.mp3"));
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.track(), "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Journey.mp3"), std::string::npos);
}

TEST_F(AudioTest, EffectsPlayByNameUnlessMutedOrUnknown) {
    SoundEffects& effects = audio->effects();
    effects.load("coin.wav", path("coin.wav"));
    effects.load("coin.wav", path("coin.wav"));  // a name listed twice loads once
    effects.load("jump.wav", path("jump.wav"));  // missing: reported, silent
    // One load for coin.wav and one failed attempt for jump.wav; the repeated name does not reach
    // the device.
    EXPECT_EQ(device->loads, 2);
    EXPECT_EQ(reports.size(), 1u);
    effects.play("coin.wav");
    effects.play("jump.wav");
    effects.play("Warning_Sound.wav");
    // Only coin.wav is passed on. The effect that failed to load and the name that was never
    // loaded are dropped without a call to the device.
    EXPECT_EQ(device->plays, 1);
    effects.mute();
    effects.play("coin.wav");
    EXPECT_EQ(device->plays, 1);
    effects.unmute();
    effects.play("coin.wav");
    EXPECT_EQ(device->plays, 2);
    effects.unloadAll();
    // One free, because the failed jump.wav never became a sound to release.
    EXPECT_EQ(device->frees, 1);
    EXPECT_EQ(effects.size(), 0u);
    effects.play("coin.wav");
    // After unloading, the name is unknown again, so the count stays at 2.
    EXPECT_EQ(device->plays, 2);
}

}  // namespace
}  // namespace plat
