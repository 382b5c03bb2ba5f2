#include "core/services/se.h"

#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"

namespace ov::se {

void soundOn(const std::string& key) {
    if (key != "attackSound") return;
    plat::Audio* audio = plat::Runtime::current().audio();
    if (!audio) return;
    if (!audio->effects().isLoaded(key)) {
        audio->effects().load(key, plat::Runtime::current().device().resourceDirectory() + "/se/attack.wav");
    }
    audio->effects().play(key);
}

}  // namespace ov::se
