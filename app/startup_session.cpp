/*
 * Builds the start-up services of one run in dependency order and registers a factory that makes
 * the server chooser from them.
 */
#include "app/startup_session.h"

#include "core/ui/initscene.h"
#include "online/startup/devicekey.h"
#include "online/gateway/module_network.h"
#include "online/startup/selectserver.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {
std::string deviceKey(plat::Runtime& runtime) {
    const bool simulator = runtime.device().isSimulator() || runtime.settings().flag("simulator");
    return formDeviceKey(runtime.device(), simulator);
}
}  // namespace

StartupSession::StartupSession(GameContext& context, ModuleNetwork& network)
    : runtime_(context.runtime()),
      system_(context),
      gateway_(network, runtime_.settings(), system_),
      services_{context, gateway_, system_, deviceKey(runtime_)} {
    // The factory keeps the address of services_, which stays valid because the session can be
    // neither copied nor moved.
    setStartChooserFactory([services = &services_] { return std::make_unique<SelectServerChooser>(*services); });
}

StartupSession::~StartupSession() {
    // Scenes still alive may hold the chain's objects: they go first.
    runtime_.scenes().removeHidden();
    // The registered factory still points at services_, so it is cleared before the members are
    // destroyed.
    setStartChooserFactory({});
}

}  // namespace ov
