#pragma once
// What the diamond and fate shops share: their sheet and the scrolling grid
// of product boxes in two columns.

#include <memory>

#include "core/uibase.h"
#include "platform/widget/scroll_view.h"

namespace ov {

inline const SheetFields kAssetPopupSheet{"images/ui/assetpopup/assetpopup.png", "imageAtlases.assetpopup", false};

plat::ScrollViewOptions shopScrollOptions();
// The group of box i (from 0): column i mod 2, row i / 2, inside the view.
std::shared_ptr<plat::Group> shopCell(plat::ScrollView& view, int i);

}  // namespace ov
