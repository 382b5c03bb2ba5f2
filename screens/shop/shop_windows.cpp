/*
 * Makes the gold, fate and diamond windows in the order ShopWindows takes them; only the diamond
 * window gets the store client.
 */
#include "screens/shop/shop_windows.h"

#include "screens/shop/buydia.h"
#include "screens/shop/buyfate.h"
#include "screens/shop/buygold.h"

namespace ov {

ShopWindows makeShopWindows(GameContext& context, ModuleNetwork& network, StoreClient& store) {
    return {std::make_shared<BuyGold>(context, network), std::make_shared<BuyFate>(context, network),
            std::make_shared<BuyDia>(context, network, store)};
}

}  // namespace ov
