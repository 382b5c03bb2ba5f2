/*
 * Sets up device, options and services in a fixed order before the first scene, and installs the
 * handler for errors nobody caught. That handler keeps a reference to the context, so the context
 * must outlive the app's use of it.
 */
#include "core/initials.h"

#include <ctime>

#include "core/services/ads.h"
#include "core/ui/backbutton.h"
#include "core/console.h"
#include "core/services/ga.h"
#include "core/game_context.h"
#include "core/services/log.h"
#include "core/services/notification.h"
#include "core/options.h"
#include "core/services/soundtrack.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/alert.h"

namespace ov {

namespace {
int handledErrors = 0;
}  // namespace

int unhandledErrorCount() { return handledErrors; }

void handleUnhandledError(GameContext& context, const plat::UnhandledError& error) {
    // Counted before the branch, so errors in build mode count too.
    ++handledErrors;
    if (context.state().buildMode()) {
        remotelog::log({context.runtime(), context.state(), &context.gateway()},
                       {{"errorMessage", {{"message", error.message}, {"stackTrace", error.trace}}}});
        return;
    }
    consolePrint("Handling the unhandled error\t" + error.message + "\n" + error.trace);
    if (context.runtime().alerts()) {
        // The console gets the raw text, the alert a scrubbed copy.
        plat::showAlert(plat::scrubbedForDisplay(error.message), plat::scrubbedForDisplay(error.trace), {"OK"});
    }
}

void initials(GameContext& context, const BootHooks& hooks) {
    plat::Runtime& runtime = context.runtime();
    plat::Device& device = runtime.device();
    Globals& g = context.state();

    device.setStatusBarHidden(true);
    g.popup.reset();
    g.comm.reset();
    g.autoCombat = false;
    // Runs before the error handler is set, so an error escaping this hook does not reach
    // handleUnhandledError.
    if (hooks.initializeStore) hooks.initializeStore();
    runtime.app().setErrorHandler(
        [&context](const plat::UnhandledError& error) { handleUnhandledError(context, error); });
    // The clock counts whole seconds: two starts within the same second get the same seed.
    if (!hooks.fixedSeed) runtime.random().seed(static_cast<std::uint32_t>(std::time(nullptr)));
    device.setIdleTimer(false);
    context.soundtrack().reset();
    g.resourceDirectory = device.documentsDirectory();
    // The soundtrack is reset above first, so a stored mute is applied to the reset player. The
    // box is read before the gateway's initialize(), so getBox() must already work by then.
    options::applyAtStart(context.gateway().getBox(), context.soundtrack(), context.sfx());
    backbutton::initialize(context);
    device.setIconBadge(0);
    context.gateway().initialize();
    context.notification().initialize();
    context.ga().init(context.ga().startRecord());
    context.ads().initialize();
    if (hooks.initializeTwitter) {
        hooks.initializeTwitter(runtime.settings().text("twitter.consumerKey"),
                                runtime.settings().text("twitter.consumerSecret"));
    }
}

}  // namespace ov
