#pragma once
// The game's own parts of one run of the executable: the gateway and what
// the start-up chain needs of it, the start-up's defaults (language 2,
// location 3, packs read from the documents directory) and the restart.
// Lives between the runtime with its services and the frame loop.

#include "app/desktop_gateway_ui.h"
#include "online/module_network.h"
#include "online/network_startup.h"
#include "online/startup_system.h"

namespace plat {
class Runtime;
}

namespace ov {

class GameSession {
public:
    explicit GameSession(plat::Runtime& runtime);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

private:
    plat::Runtime& runtime_;
    DesktopGatewayUi ui_;
    ModuleNetwork network_;
    NetworkStartupGateway startupGateway_;
    PlatformStartupSystem startupSystem_;
};

}  // namespace ov
