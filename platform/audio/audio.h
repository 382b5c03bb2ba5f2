#pragma once
// The game's audio: the device, the effects and the music channel together.
// The runtime holds one (Runtime::audio()) for the game's sound modules.

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/missing_files.h"
#include "platform/audio/music_channel.h"
#include "platform/audio/sound_effects.h"

namespace plat {

class Audio {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend, MissingFiles::Sink sink = {})
        : backend_(std::move(backend)),
          missing_(std::move(sink)),
          effects_(*backend_, missing_),
          music_(*backend_, missing_) {}
    // On the system device, or SDL's dummy device when headless.
    static std::unique_ptr<Audio> open(bool headless) { return std::make_unique<Audio>(openAudioBackend(headless)); }

    SoundEffects& effects() { return effects_; }
    MusicChannel& music() { return music_; }
    AudioBackend& backend() { return *backend_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    MissingFiles missing_;
    SoundEffects effects_;
    MusicChannel music_;
};

}  // namespace plat
