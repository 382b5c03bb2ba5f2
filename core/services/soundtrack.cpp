#include "core/services/soundtrack.h"

#include "core/globals.h"
#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"

namespace ov::soundtrack {

namespace {
std::string& playingName() {
    static std::string name;
    return name;
}
plat::MusicChannel* channel() {
    plat::Audio* audio = plat::Runtime::installed() ? plat::Runtime::current().audio() : nullptr;
    return audio ? &audio->music() : nullptr;
}
}  // namespace

void start(const std::string& name) {
    if (name.empty() || name == playingName()) return;
    stop();
    if (plat::MusicChannel* music = channel()) music->start(globals().resourceDirectory + "/bgm/" + name);
    playingName() = name;
}

void stop() {
    plat::MusicChannel* music = channel();
    if (!music || !music->isPlaying()) return;
    playingName().clear();
    music->stop();
}

// The channel keeps the volume saved by the first of two mutes.
void mute() {
    if (plat::MusicChannel* music = channel()) music->mute();
}

void unmute() {
    if (plat::MusicChannel* music = channel()) music->unmute();
}

const std::string& playing() { return playingName(); }

bool isMuted() {
    plat::MusicChannel* music = channel();
    return music && music->muted();
}

void reset() { playingName().clear(); }

}  // namespace ov::soundtrack
