#pragma once
// The mask pass: black-and-white mask images for masked groups. The data file
// "masks.json" names each picture with its size and the polygon that shows
// (white); everything outside it is black:
//   { "masks": [ { "file": "images/etcs/cutinmask.png", "width": 480, "height": 320,
//                  "polygon": [0, 40, 480, 0, 480, 280, 0, 320] } ] }

#include "platform/json/json_util.h"
#include "tools/placeholder/bitmap.h"
#include "tools/placeholder/job.h"

namespace ov::placeholder {

// The picture for one entry; raises a ToolError naming the entry when it is malformed.
Bitmap paintMask(const plat::Json& entry);

void writeMasks(const Job& job);

}  // namespace ov::placeholder
