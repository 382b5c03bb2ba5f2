/*
 * Lays out the frame shared by the shop windows and the boxes inside its grid. buildShopPanel()
 * gives the scroll view that shopBox() then fills cell by cell.
 */
#include "screens/shop/shop_layout.h"

#include "online/popups/popup_parts.h"

namespace ov {

namespace {
// Two columns of 360 fill the grid's width of 720, and the first x of 180 is the middle of the
// left column.
constexpr double kColumnStep = 360, kRowStep = 200;
constexpr double kFirstX = 180, kFirstY = 100;
}  // namespace

std::shared_ptr<plat::ScrollView> buildShopPanel(UIBase& window, const std::string& titleFrame,
                                                 std::function<void()> onBack) {
    window.newBlackBg();
    window.newImage("bg_shop")->setPosition(480, 330);
    window.newImage(titleFrame)->setPosition(480, 70);
    addButton(*window.display_obj(), window.sheet(), "btn_back_out", "btn_back_press", 880, 70, std::move(onBack));
    plat::ScrollViewOptions options;
    options.left = 120;
    options.top = 120;
    options.width = 720;
    options.height = 480;
    options.hideBackground = true;
    options.hideScrollBar = true;
    options.horizontalScrollDisabled = true;
    return window.newScrollView(options);
}

// Box 3 lands at x = 180 + 360 * 1 = 540 and y = 100 + 200 * 1 = 300.
std::shared_ptr<plat::Group> shopBox(const UIBase& window, plat::ScrollView& grid, int i) {
    auto cell = std::make_shared<plat::Group>();
    cell->setPosition(kFirstX + kColumnStep * (i % 2), kFirstY + kRowStep * (i / 2));
    grid.insert(cell);
    addPicture(*cell, window.sheet(), "bg_box", 0, 0);
    return cell;
}

}  // namespace ov
