/*
 * Tracks what was started and the volume saved by a mute; sound itself is the backend's work.
 */
#include "platform/audio/music_channel.h"

namespace plat {

void MusicChannel::start(const std::string& path) {
    if (path.empty() || (path == track_ && isPlaying())) return;
    stop();
    if (backend_.startMusic(path)) {
        track_ = path;
    } else {
        missing_.report(path);
    }
}

void MusicChannel::stop() {
    track_.clear();
    backend_.stopMusic();
}

void MusicChannel::mute() {
    if (muted_) return;
    // Saved before the 0 is set; the guard above keeps a second mute from saving that 0.
    savedVolume_ = volume();
    setVolume(0);
    muted_ = true;
}

void MusicChannel::unmute() {
    if (!muted_) return;
    setVolume(savedVolume_);
    muted_ = false;
}

}  // namespace plat
