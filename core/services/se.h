#pragma once
// The one effect played from the application's own files ("se/attack.wav"
// under the key "attackSound").

#include <string>

namespace plat {
class Runtime;
}

namespace ov::se {

// Plays on the runtime's audio (none: silent).
void soundOn(plat::Runtime& runtime, const std::string& key);

}  // namespace ov::se
