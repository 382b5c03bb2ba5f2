#pragma once
// The one effect played from the application's own files ("se/attack.wav"
// under the key "attackSound").

#include <string>

namespace ov::se {

void soundOn(const std::string& key);

}  // namespace ov::se
