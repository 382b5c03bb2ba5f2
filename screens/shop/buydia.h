#pragma once
// buydia: the diamond shop. Six diamond packs and the monthly pass, sold for
// real money through the store client; prices in won or dollars by platform
// and server location, the double-diamond look while that event runs.

#include <array>
#include <memory>

#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "platform/widget/scroll_view.h"
#include "screens/shop/shop_window.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;
class StoreClient;

class BuyDia : public ShopWindowBase {
public:
    static constexpr int kProducts = 7;
    // The monthly pass sells out this many days before it ends.
    static constexpr double kMonthlyRebuyDays = 7;

    // Takes json_buycashinfo and json_eventinfo as they are stored now.
    BuyDia(GameContext& context, ModuleNetwork& network, StoreClient& store);
    const char* displayName() const override { return "buydia"; }

    using ShopWindowBase::initialize;
    void initialize() override;
    void show() override;
    void refresh() override;
    void buy(int productId);

    struct Box {
        std::shared_ptr<plat::Sprite> picture, amount, priceBg, recommend, eventIcon, monthlyBadge, soldOut,
            limitedIcon, limitedTitle;
        std::shared_ptr<plat::Text> description, price, monthlyDays, limitedText;
        std::shared_ptr<plat::Group> limitedLabel;
        std::shared_ptr<plat::Button> buyButton, monthlyButton;
        int productId = 0;
    };
    const std::array<Box, kProducts>& boxes() const { return boxes_; }
    // The price text by the platform and server-location rule.
    std::string priceText(const plat::Json& row) const;

private:
    void purchaseDone();

    ModuleNetwork& network_;
    StoreClient& store_;
    plat::Json rows_, event_;
    std::array<Box, kProducts> boxes_;
    std::shared_ptr<plat::ScrollView> scrollView_;
    bool buying_ = false;
    plat::LifeToken alive_;
};

}  // namespace ov
