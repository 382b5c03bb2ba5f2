#pragma once
// The one music channel: streams a track in a loop without end. Starting the
// track already playing does not restart it. Muting saves the volume and
// sets it to 0 (the track plays on silently, and the next track starts
// silent too); unmuting puts the saved volume back.

#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/missing_files.h"

namespace plat {

class MusicChannel {
public:
    MusicChannel(AudioBackend& backend, MissingFiles& missing) : backend_(backend), missing_(missing) {}

    // An empty path does nothing. A file that cannot be opened is reported once.
    void start(const std::string& path);
    void stop();
    bool isPlaying() const { return backend_.musicPlaying(); }
    // The track started last and not stopped since; empty for none.
    const std::string& track() const { return track_; }

    double volume() const { return backend_.musicVolume(); }
    void setVolume(double volume) { backend_.setMusicVolume(volume); }
    // A second mute keeps the volume saved by the first.
    void mute();
    void unmute();
    bool muted() const { return muted_; }

private:
    AudioBackend& backend_;
    MissingFiles& missing_;
    std::string track_;
    double savedVolume_ = 1;
    bool muted_ = false;
};

}  // namespace plat
