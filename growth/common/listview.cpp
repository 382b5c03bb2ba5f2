/*
 * Fills in the options of a scroll view from a place and a size; the caller creates the view
 * itself.
 */
#include "growth/common/listview.h"

namespace ov {

plat::ScrollViewOptions verticalListOptions(double left, double top, double width, double height) {
    plat::ScrollViewOptions list;
    list.left = left;
    list.top = top;
    list.width = width;
    list.height = height;
    list.hideBackground = true;
    list.hideScrollBar = true;
    list.horizontalScrollDisabled = true;
    return list;
}

}  // namespace ov
