#pragma once
// The character info bar as the hub screens build it: charInfo on the
// player's gateway, opening the options window (settingoptions) on a touch.

#include "battle/hud/charinfo.h"
#include "battle/hud/hudgateway.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

namespace detail {
// Built before the bar, which keeps a reference to it.
struct HubGatewayHolder {
    explicit HubGatewayHolder(ModuleNetwork& network) : hubGateway(network) {}
    NetworkHudGateway hubGateway;
};
}  // namespace detail

class HubCharInfo : private detail::HubGatewayHolder, public charInfo {
public:
    HubCharInfo(GameContext& context, ModuleNetwork& network);
};

}  // namespace ov
