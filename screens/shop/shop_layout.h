#pragma once
// What the diamond and fate shops share: their sheet and the scrolling grid
// of product boxes in two columns.

#include <functional>
#include <memory>
#include <string>

#include "core/ui/uibase.h"
#include "platform/widget/scroll_view.h"

namespace ov {

inline const SheetFields kAssetPopupSheet{"images/ui/assetpopup/assetpopup.png", "imageAtlases.assetpopup", false};

// The shop's frame in the window: the modal backdrop, the panel, the title
// picture, the back button and the scrolling grid, which it gives.
std::shared_ptr<plat::ScrollView> buildShopPanel(UIBase& window, const std::string& titleFrame,
                                                 std::function<void()> onBack);
// Box i (from 0) of the grid, column i mod 2 and row i / 2, with its background.
std::shared_ptr<plat::Group> shopBox(const UIBase& window, plat::ScrollView& grid, int i);

}  // namespace ov
