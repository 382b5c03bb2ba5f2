#pragma once
// The picture pass: loose pictures that are not cut from a sheet (diary
// illustrations, the older diary screen's images). The data file
// "pictures.json" names each one with its size:
//   { "pictures": [ { "file": "images/ui/diary/illust/forest.png", "width": 320, "height": 240 } ] }
// Each is painted as one frame named after the file's stem ("forest").

#include "platform/json/json_util.h"
#include "tools/placeholder/descriptor.h"
#include "tools/placeholder/job.h"

namespace ov::placeholder {

// The one-frame sheet of an entry; raises a ToolError naming the entry when it is malformed.
SheetDescriptor pictureSheet(const plat::Json& entry);

void paintPictures(const Job& job);

}  // namespace ov::placeholder
