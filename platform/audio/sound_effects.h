#pragma once
// Short sound effects loaded in advance under names and played by name on
// any free channel. Unknown names and muted effects play nothing; muting
// leaves effects already sounding alone.

#include <map>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/missing_files.h"

namespace plat {

class SoundEffects {
public:
    SoundEffects(AudioBackend& backend, MissingFiles& missing) : backend_(backend), missing_(missing) {}
    ~SoundEffects() { unloadAll(); }
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // Loads the file under the name (once; a name loaded before is kept). A
    // file that cannot be loaded is reported once and the name stays silent.
    void load(const std::string& name, const std::string& path);
    bool isLoaded(const std::string& name) const { return sounds_.count(name) > 0; }
    std::size_t size() const { return sounds_.size(); }
    void play(const std::string& name);
    void unloadAll();

    void mute() { muted_ = true; }
    void unmute() { muted_ = false; }
    bool muted() const { return muted_; }

private:
    AudioBackend& backend_;
    MissingFiles& missing_;
    std::map<std::string, AudioBackend::SoundId> sounds_;  // 0 for a file that failed
    bool muted_ = false;
};

}  // namespace plat
