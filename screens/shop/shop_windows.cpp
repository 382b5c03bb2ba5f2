#include "screens/shop/shop_windows.h"

#include "screens/shop/buydia.h"
#include "screens/shop/buyfate.h"
#include "screens/shop/buygold.h"

namespace ov {

ShopWindows makeShopWindows(GameContext& context, ModuleNetwork& network, StoreClient& store) {
    plat::Runtime& runtime = context.runtime();
    return {std::make_shared<BuyGold>(context, runtime, network), std::make_shared<BuyFate>(context, runtime, network),
            std::make_shared<BuyDia>(context, runtime, network, store)};
}

}  // namespace ov
