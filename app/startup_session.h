#pragma once
// The start-up chain's parts of one run of the executable: its view of the
// gateway, its system services, the device key and the chooser the first
// scene hosts. Made after the gateway and before the scenes are registered
// (the loader's scene is handed services()); gone before the gateway.

#include "online/startup/network_startup.h"
#include "online/startup/startup_system.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

class StartupSession {
public:
    StartupSession(GameContext& context, ModuleNetwork& network);
    ~StartupSession();
    StartupSession(const StartupSession&) = delete;
    StartupSession& operator=(const StartupSession&) = delete;

    StartupServices& services() { return services_; }

private:
    plat::Runtime& runtime_;
    PlatformStartupSystem system_;
    NetworkStartupGateway gateway_;
    StartupServices services_;
};

}  // namespace ov
