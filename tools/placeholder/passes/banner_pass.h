#pragma once
// The banner pass: the notice banners' pictures the local backend serves,
// one plain picture in its placeholder colour per entry of "banners.json":
//   { "banners": [ { "file": "event_notice_due.png", "width": 600, "height": 360 } ] }
// written under the output folder by their bare names.

#include "tools/placeholder/job.h"

namespace ov::placeholder {

void paintBanners(const Job& job);

}  // namespace ov::placeholder
