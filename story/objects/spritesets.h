#pragma once
// The cut-scene sprites' frame sequences (assets/story/spritesets.json): a
// closed table keyed by the name scripts give in `sprite`. Frames are named
// in the file and numbered from the base cut-scene descriptor
// (imageAtlases/eventscene.json), whose English twin numbers them alike.

#include <map>
#include <string>
#include <vector>

#include "platform/display/sprite.h"
#include "platform/json/json_util.h"

namespace ov {

using SpriteSets = std::map<std::string, std::vector<plat::SpriteSequence>>;

// Each sequence: {name, frames: [names]} or {name, start: name, count},
// time (ms, default 100) and loopCount (default 1). `descriptor` is the
// sheet descriptor whose frame order gives the numbers. Raises, naming the
// set, on a malformed sequence or a frame the descriptor lacks.
SpriteSets parseSpriteSets(const plat::Json& table, const plat::Json& descriptor);

}  // namespace ov
