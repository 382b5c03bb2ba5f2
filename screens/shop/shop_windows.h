#pragma once
// The three shop windows a currency bar owns, made together.

#include "core/game_context.h"
#include "screens/shop/assetinfo.h"

namespace ov {

class StoreClient;

ShopWindows makeShopWindows(GameContext& context, ModuleNetwork& network, StoreClient& store);

}  // namespace ov
