#pragma once
// The three shop windows a currency bar owns, made together.

#include "screens/shop/assetinfo.h"

namespace ov {

class StoreClient;

ShopWindows makeShopWindows(plat::Runtime& runtime, ModuleNetwork& network, StoreClient& store);

}  // namespace ov
