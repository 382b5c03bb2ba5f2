/*
 * Maps effect names to backend sound ids and frees them together.
 */
#include "platform/audio/sound_effects.h"

namespace plat {

void SoundEffects::load(const std::string& name, const std::string& path) {
    if (sounds_.count(name)) return;
    AudioBackend::SoundId sound = backend_.loadSound(path);
    if (!sound) missing_.report(path);
    // A failure is stored as 0 too, so the name is not tried again until unloadAll clears the map.
    sounds_[name] = sound;
}

void SoundEffects::play(const std::string& name) {
    if (muted_) return;
    auto it = sounds_.find(name);
    if (it != sounds_.end() && it->second) backend_.playSound(it->second);
}

void SoundEffects::unloadAll() {
    for (const auto& [name, sound] : sounds_) {
        if (sound) backend_.freeSound(sound);
    }
    sounds_.clear();
}

}  // namespace plat
