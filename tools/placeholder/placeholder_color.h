#pragma once
// The colour a placeholder frame is painted in: derived from its name only,
// so the same frame looks the same in every sheet and on every run.

#include <string>

#include "tools/placeholder/bitmap.h"

namespace ov::placeholder {

Rgba placeholderColor(const std::string& frameName);
// Black or white, whichever reads better on the colour.
Rgba labelColorOn(Rgba background);

}  // namespace ov::placeholder
