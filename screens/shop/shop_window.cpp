#include "screens/shop/shop_window.h"

#include "core/globals.h"
#include "core/services/ga.h"
#include "screens/shop/assetinfo.h"

namespace ov {

void ShopWindowBase::initialize(AssetInfo* bar) {
    if (uiinitialized()) return;
    bar_ = dynamic_cast<AssetInfoBar*>(bar);
    initialize();
}

void ShopWindowBase::openWindow(const std::string& path) {
    display_obj()->toFront();
    // A second opening while open keeps the screen and the handler of the first.
    if (!open_) {
        sceneCache_ = context().ga().getCurrentScene();
        open_ = true;
    }
    context().ga().enterScene(path);
    UIBase::show();
    backKey_ = context().state().backKeys.push(BackHandler([this] { onBack(); }, this));
}

void ShopWindowBase::onBack() {
    if (!open_) return;
    open_ = false;
    context().ga().enterScene(sceneCache_);
    hide();
    backKey_.reset();
}

}  // namespace ov
