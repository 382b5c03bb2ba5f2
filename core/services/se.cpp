/*
 * Plays the attack sound, loading its file on first use and again if the effects were unloaded
 * since; other keys are ignored.
 */
#include "core/services/se.h"

#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"

namespace ov::se {

void soundOn(plat::Runtime& runtime, const std::string& key) {
    if (key != "attackSound") return;
    plat::Audio* audio = runtime.audio();
    if (!audio) return;
    if (!audio->effects().isLoaded(key)) {
        audio->effects().load(key, runtime.device().resourceDirectory() + "/se/attack.wav");
    }
    audio->effects().play(key);
}

}  // namespace ov::se
