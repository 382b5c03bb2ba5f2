#pragma once
// The sound pass: short generated tones under every effect and music name of
// the data file "sounds.json" ({"effects": [...], "music": [...]}), written
// to "se/" and "bgm/". They are WAV data whatever the name's extension; the
// audio module reads sounds by content.

#include "tools/placeholder/job.h"

namespace ov::placeholder {

void writeSounds(const Job& job);

}  // namespace ov::placeholder
