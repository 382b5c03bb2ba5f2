/*
 * Drives the runtime's music channel, fetched anew on every call, and remembers the current
 * track's name so that asking for it again doesn't restart it.
 */
#include "core/services/soundtrack.h"

#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"

namespace ov {

plat::MusicChannel* Soundtrack::channel() const {
    plat::Audio* audio = runtime_.audio();
    return audio ? &audio->music() : nullptr;
}

void Soundtrack::start(const std::string& name) {
    if (name.empty() || name == playing_) return;
    stop();
    // Folder "art" and name "a.ogg" give "art/bgm/a.ogg".
    if (plat::MusicChannel* music = channel()) music->start(folder_() + "/bgm/" + name);
    // Set after stop(), which may clear it, and recorded even when there is no audio.
    playing_ = name;
}

void Soundtrack::stop() {
    plat::MusicChannel* music = channel();
    if (!music || !music->isPlaying()) return;
    playing_.clear();
    music->stop();
}

// The channel keeps the volume saved by the first of two mutes.
void Soundtrack::mute() {
    if (plat::MusicChannel* music = channel()) music->mute();
}

void Soundtrack::unmute() {
    if (plat::MusicChannel* music = channel()) music->unmute();
}

bool Soundtrack::isMuted() const {
    plat::MusicChannel* music = channel();
    // Without audio this is false, even after mute().
    return music && music->muted();
}

}  // namespace ov
