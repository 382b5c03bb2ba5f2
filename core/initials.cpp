#include "core/initials.h"

#include <ctime>

#include "core/services/ads.h"
#include "core/ui/backbutton.h"
#include "core/console.h"
#include "core/services/ga.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/services/log.h"
#include "core/services/notification.h"
#include "core/options.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/alert.h"

namespace ov {

void handleUnhandledError(const plat::UnhandledError& error) {
    if (globals().buildMode()) {
        remotelog::log({{"errorMessage", {{"message", error.message}, {"stackTrace", error.trace}}}});
        return;
    }
    consolePrint("Handling the unhandled error\t" + error.message + "\n" + error.trace);
    if (plat::Runtime::current().alerts()) {
        plat::showAlert(plat::scrubbedForDisplay(error.message), plat::scrubbedForDisplay(error.trace), {"OK"});
    }
}

void initials(const BootHooks& hooks) {
    plat::Runtime& runtime = plat::Runtime::current();
    plat::Device& device = runtime.device();
    Globals& g = globals();

    device.setStatusBarHidden(true);
    g.popup.reset();
    g.comm.reset();
    g.autoCombat = false;
    if (hooks.initializeStore) hooks.initializeStore();
    runtime.app().setErrorHandler(handleUnhandledError);
    if (!hooks.fixedSeed) runtime.random().seed(static_cast<std::uint32_t>(std::time(nullptr)));
    device.setIdleTimer(false);
    sfx::reset();
    soundtrack::reset();
    g.resourceDirectory = device.documentsDirectory();
    options::applyAtStart();
    backbutton::initialize();
    device.setIconBadge(0);
    gateway().initialize();
    notification::initialize();
    ga::init(ga::startRecord());
    ads::initialize();
    if (hooks.initializeTwitter) {
        hooks.initializeTwitter(runtime.settings().text("twitter.consumerKey"),
                                runtime.settings().text("twitter.consumerSecret"));
    }
}

}  // namespace ov
