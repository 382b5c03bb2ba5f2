#pragma once
// assetInfo: the currency bar at the top of every hub screen. It shows fate
// with the countdown to its next point, diamonds, gold and evolution stones,
// recharges fate locally once a second while it runs, and owns the diamond,
// fate and gold shop windows, which it opens when a currency is touched.
// Registered with the gateway, it is refreshed after every reply that
// changes a currency and its windows open from the shortage popup too.

#include <memory>
#include <string>

#include "online/gateway/gateway_ui.h"
#include "platform/app/life_token.h"
#include "platform/app/listeners.h"
#include "platform/app/timer.h"
#include "screens/shop/shop_window.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

// The three windows a bar owns, made with it and built on first opening.
struct ShopWindows {
    std::shared_ptr<ShopWindowBase> gold, fate, dia;
};

class AssetInfoBar : public UIBase, public AssetInfo, public CurrencyBar {
public:
    static constexpr double kHiddenY = -200;
    static constexpr double kSlideMs = 500;
    static constexpr double kMiddleWidth = 178;

    AssetInfoBar(GameContext& context, ModuleNetwork& network, ShopWindows windows);
    ~AssetInfoBar() override;
    const char* displayName() const override { return "assetInfo"; }

    using UIBase::initialize;
    // refreshList goes to the gold window when the bar first builds it.
    void initialize(RefreshList refreshList);
    void initialize() override { initialize(RefreshList{}); }
    void setInit();
    void showUI();
    // Counts once a second and resumes with a fresh player state until stop.
    void run();
    void stop() override;
    void refresh() override;
    void updateFate();
    void removeAll() override;

    void onBuyFate();
    void onBuyDia();
    // Asks for today's use count first; the window shows when it is known.
    void onBuyGold();

    ShopWindow* buyGoldFunc() override { return windows_.gold.get(); }
    ShopWindow* buyDiaFunc() override { return windows_.dia.get(); }
    ShopWindow* buyFateFunc() override { return windows_.fate.get(); }
    const ShopWindows& windows() const { return windows_; }

    struct Pieces {
        std::shared_ptr<plat::BitmapText> fateNum, diaNum, goldNum, stoneNum, fateTime;
        std::shared_ptr<plat::Sprite> fateIcon, diaIcon, goldIcon, stoneIcon, timeBg, timeMax, bg1, bg2, bg3;
        std::shared_ptr<plat::Button> buyFate, buyDia, buyGold;
    };
    const Pieces& pieces() const { return pieces_; }
    bool running() const { return static_cast<bool>(fateTimeTimer_); }

private:
    // Initialises the window with this bar and puts it in the bar's group, once.
    void build(ShopWindowBase& window, bool& inited);
    // Shows and refreshes it, the bar in front.
    void present(ShopWindowBase& window);
    void layout();
    void onTouchStart(const std::shared_ptr<plat::DisplayObject>& object, void (AssetInfoBar::*action)());

    ModuleNetwork& network_;
    ShopWindows windows_;
    RefreshList refreshList_;
    bool buyGoldInited_ = false, buyFateInited_ = false, buyDiaInited_ = false;
    Pieces pieces_;
    plat::TimerHandle fateTimeTimer_, layoutTimer_;
    plat::ListenerId onSystemEvent_ = 0;
    plat::LifeToken alive_;
};

}  // namespace ov
