#pragma once
// The skeleton pass: placeholder skeleton files in the 2.1-generation export
// format, so screens and actors can be built and played without original
// art. The data file "skeletons.json" names each file with its sheet, bones,
// slots (each showing a frame of the sheet), extra skins, and every
// animation with its duration and events:
//   { "skeletons": [ { "file": "images/demo/demo_hero.json", "sheet": "demo",
//       "bones": ["body", "head"],
//       "slots": [ {"name": "body", "bone": "body", "frame": "hero_run_01"} ],
//       "skins": { "gold": { "body": "hero_run_02" } },
//       "animations": { "run": { "duration": 0.8, "events": { "step": 0.4 } } } } ] }
// Each animation sways the bones and bobs the root over exactly its duration.

#include "platform/json/json_util.h"
#include "tools/placeholder/job.h"

namespace ov::placeholder {

// The export JSON for one entry of the data file; raises a ToolError naming
// the entry when it is malformed or names a frame its sheet lacks.
plat::Json buildSkeleton(const Job& job, const plat::Json& entry);

void writeSkeletons(const Job& job);

}  // namespace ov::placeholder
