#include "app/startup_session.h"

#include "online/startup/devicekey.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"

namespace ov {

StartupSession::StartupSession(GameContext& context, ModuleNetwork& network)
    : runtime_(context.runtime()),
      gateway_(network, runtime_.settings()),
      system_(context) {
    plat::Runtime& runtime = runtime_;
    bool simulator = runtime.device().isSimulator() || runtime.settings().flag("simulator");
    installStartupServices(&gateway_, &system_, formDeviceKey(runtime.device(), simulator));
}

StartupSession::~StartupSession() {
    // Scenes still alive may hold the chain's objects: they go first.
    runtime_.scenes().removeHidden();
    uninstallStartupServices();
}

}  // namespace ov
