#pragma once
// What the sound modules need of an audio device: short effects loaded whole
// and played on any free channel, and one music stream that loops without
// end with its own volume. SDL2_mixer serves it in the game; a silent
// stand-in serves when no device opens.

#include <memory>
#include <string>

namespace plat {

class AudioBackend {
public:
    using SoundId = int;  // 0: nothing loaded

    virtual ~AudioBackend() = default;
    // 0 when the file cannot be loaded.
    virtual SoundId loadSound(const std::string& path) = 0;
    virtual void freeSound(SoundId sound) = 0;
    virtual void playSound(SoundId sound) = 0;

    // Streams the file, looping without end; false when it cannot be opened.
    virtual bool startMusic(const std::string& path) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() const = 0;
    // 0..1; the volume stays with the stream when the track changes.
    virtual void setMusicVolume(double volume) = 0;
    virtual double musicVolume() const = 0;
};

// SDL2_mixer on the system's audio device, or on SDL's dummy device when
// `headless`. When no device opens, a silent backend that loads nothing.
std::unique_ptr<AudioBackend> openAudioBackend(bool headless);

}  // namespace plat
