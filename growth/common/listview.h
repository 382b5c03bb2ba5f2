#pragma once
// The growth windows' lists: a bare vertical scroll view (no background, no
// scroll bar, no sideways scrolling) at a place of the window.

#include "platform/widget/scroll_view.h"

namespace ov {

plat::ScrollViewOptions verticalListOptions(double left, double top, double width, double height);

}  // namespace ov
