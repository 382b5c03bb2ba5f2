#pragma once
// The player's settings record "options" in the main storage box: sound and
// music switches, the battle-end vibration and the notification switches.

#include <string>

#include "platform/json/json_util.h"

namespace plat {
class Box;
}

namespace ov {
class Sfx;
class Soundtrack;
}  // namespace ov

namespace ov::options {

// The record written at first start.
plat::Json defaults();
// First start writes the defaults and saves the box at once; later starts
// keep the stored record as it is and mute what it switches off. `box` is
// the main storage box.
void applyAtStart(plat::Box& box, Soundtrack& music, Sfx& effects);
// A switch of the record in the main box; a missing record or key counts as off.
bool isOn(plat::Box& box, const std::string& key);

}  // namespace ov::options
