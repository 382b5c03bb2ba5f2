#pragma once
// The picture pass: loose pictures the game loads by file name rather than
// from a sheet (the loading scene's tips). The data file "pictures.json"
// names each with its size:
//   { "pictures": [ { "file": "images/ui/loading/01_weekly.png", "width": 960, "height": 640 } ] }
// Each is painted as one frame named after the file (its stem), as the atlas
// pass paints frames: the name's colour, a border and the name.

#include "tools/placeholder/job.h"

namespace ov::placeholder {

void writePictures(const Job& job);

}  // namespace ov::placeholder
