#include "screens/shop/shop_windows.h"

#include "screens/shop/buydia.h"
#include "screens/shop/buyfate.h"
#include "screens/shop/buygold.h"

namespace ov {

ShopWindows makeShopWindows(plat::Runtime& runtime, ModuleNetwork& network, StoreClient& store) {
    return {std::make_shared<BuyGold>(runtime, network), std::make_shared<BuyFate>(runtime, network),
            std::make_shared<BuyDia>(runtime, network, store)};
}

}  // namespace ov
