/*
 * Plays the attack sound for its one known key; other keys, a missing output or a failed load
 * leave silence.
 */
#include "core/se.h"

#include "core/sound_output.h"
#include "platform/runtime/runtime.h"

namespace ov::se {

void soundOn(const std::string& key) {
    if (key != "attackSound") return;
    SoundOutput* out = soundOutput();
    if (!out) return;
    std::string path = plat::Runtime::current().device().resourceDirectory() + "/se/attack.wav";
    if (out->loadEffect(path)) out->playEffect(path);
}

}  // namespace ov::se
