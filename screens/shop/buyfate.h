#pragma once
// buyfate: the fate shop. Four products sold for diamonds; the backend
// decides how much fate each gives. The window stays open after a purchase,
// so several can be bought in a row.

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

class BuyFate : public ShopWindowBase {
public:
    static constexpr int kProducts = 4;

    // Takes json_buyfateinfo as it is stored now.
    BuyFate(GameContext& context, ModuleNetwork& network);
    const char* displayName() const override { return "buyfate"; }

    using ShopWindowBase::initialize;
    void initialize() override;
    void show() override;
    void refresh() override;
    // The buy button of box i (1..4).
    void buy(int productId);

    struct Box {
        std::shared_ptr<plat::Sprite> picture, amount, recommend, limited;
        std::shared_ptr<plat::Text> description;
        std::shared_ptr<plat::Button> button;
        std::shared_ptr<plat::Text> price;
    };
    const std::array<Box, kProducts>& boxes() const { return boxes_; }

private:
    ModuleNetwork& network_;
    plat::Json rows_;
    std::array<Box, kProducts> boxes_;
    std::shared_ptr<plat::ScrollView> scrollView_;
    bool buying_ = false;
    plat::LifeToken alive_;
};

}  // namespace ov
