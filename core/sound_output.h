#pragma once
// What the music and effect players need of the audio device. The game's
// adapter over platform/audio implements it; tests record the calls.

#include <string>

namespace ov {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Effects: load a file into a named slot, play it once, release it.
    virtual bool loadEffect(const std::string& path) = 0;
    virtual void playEffect(const std::string& path) = 0;
    virtual void releaseEffect(const std::string& path) = 0;
    // Music on the reserved channel: a looping stream.
    virtual void playMusic(const std::string& path) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() const = 0;
    virtual double musicVolume() const = 0;
    virtual void setMusicVolume(double volume) = 0;
};

// The installed output; null plays nothing.
SoundOutput* soundOutput();
void setSoundOutput(SoundOutput* output);

}  // namespace ov
