#include "app/startup_session.h"

#include "core/ui/initscene.h"
#include "online/startup/devicekey.h"
#include "online/gateway/module_network.h"
#include "online/startup/selectserver.h"
#include "platform/runtime/runtime.h"

namespace ov {

StartupSession::StartupSession(GameContext& context, ModuleNetwork& network)
    : runtime_(context.runtime()),
      gateway_(network, runtime_.settings()),
      system_(context) {
    plat::Runtime& runtime = runtime_;
    bool simulator = runtime.device().isSimulator() || runtime.settings().flag("simulator");
    installStartupServices(&gateway_, &system_, formDeviceKey(runtime.device(), simulator));
    plat::Runtime* rt = &runtime;
    setStartChooserFactory([rt] { return std::make_unique<SelectServerChooser>(*rt); });
}

StartupSession::~StartupSession() {
    // Scenes still alive may hold the chain's objects: they go first.
    runtime_.scenes().removeHidden();
    setStartChooserFactory({});
    uninstallStartupServices();
}

}  // namespace ov
