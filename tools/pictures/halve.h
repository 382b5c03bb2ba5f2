#pragma once
// Halves a picture on each side for the documentation's screen pictures:
// each point of the result is the mean of a 2 x 2 block (an odd last row or
// column is dropped).

#include "tools/placeholder/bitmap.h"

namespace ov::pictures {

placeholder::Bitmap halve(const placeholder::Bitmap& picture);

}  // namespace ov::pictures
