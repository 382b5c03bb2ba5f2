#include "screens/shop/shop_layout.h"

namespace ov {

namespace {
constexpr double kColumnStep = 360, kRowStep = 200;
constexpr double kFirstX = 180, kFirstY = 100;
}  // namespace

plat::ScrollViewOptions shopScrollOptions() {
    plat::ScrollViewOptions options;
    options.left = 120;
    options.top = 120;
    options.width = 720;
    options.height = 480;
    options.hideBackground = true;
    options.hideScrollBar = true;
    options.horizontalScrollDisabled = true;
    return options;
}

std::shared_ptr<plat::Group> shopCell(plat::ScrollView& view, int i) {
    auto cell = std::make_shared<plat::Group>();
    cell->setPosition(kFirstX + kColumnStep * (i % 2), kFirstY + kRowStep * (i / 2));
    view.insert(cell);
    return cell;
}

}  // namespace ov
