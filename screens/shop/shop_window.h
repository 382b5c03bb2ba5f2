#pragma once
// The base of the currency bar's three shop windows (diamonds, fate, gold):
// the face the shortage popup opens (core's ShopWindow) on a UIBase, built
// at most once whichever path opens it first.

#include <string>
#include <vector>

#include "core/backkeys.h"
#include "core/ui/popup.h"
#include "core/ui/uibase.h"

namespace ov {

class AssetInfoBar;

// Something a window refreshes when it closes (the equipment scene's bag).
class Refreshable {
public:
    virtual ~Refreshable() = default;
    virtual void refresh() = 0;
};
using RefreshList = std::vector<Refreshable*>;

class ShopWindowBase : public UIBase, public ShopWindow {
public:
    using UIBase::initialize;
    using UIBase::UIBase;

    bool uiinitialized() const override { return UIBase::uiinitialized(); }
    // The bar is the owning currency bar (a core AssetInfo that is ours), or null.
    void initialize(AssetInfo* bar) override;
    // Both faces' show: the window's own opening.
    void show() override { UIBase::show(); }
    // Only the gold window uses it; the bar hands its list over before the first build.
    virtual void setRefreshList(RefreshList) {}

    // Closing: the screen below is reported again, the window hides and the
    // back key goes back to the handler it had.
    virtual void onBack();
    const std::string& sceneCache() const { return sceneCache_; }

protected:
    AssetInfoBar* bar() const { return bar_; }
    // Opening: in front, the analytics screen `path` (the current one kept),
    // visible, and the back key closes the window.
    void openWindow(const std::string& path);

private:
    AssetInfoBar* bar_ = nullptr;
    std::string sceneCache_;
    BackKeyScope backKey_;
    bool open_ = false;
};

}  // namespace ov
