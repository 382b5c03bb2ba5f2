/*
 * Carries out the start-up chain's requests through the runtime's services, checking a slot first
 * where it can be empty. Without its service, alert() or registerPush() returns and the callback
 * never runs, while requestExit() falls back to the frame loop's own exit flag.
 * renewPopupAndComm() differs from the rest in replacing objects held in the shared game state.
 */
#include "online/startup/startup_system.h"

#include "core/scenery/powerupanimation.h"
#include "core/ui/comm.h"
#include "core/console.h"
#include "core/globals.h"
#include "core/ui/popup.h"
#include "core/services/sfx.h"
#include "platform/runtime/runtime.h"
#include "platform/services/push.h"
#include "platform/services/system_services.h"
#include "platform/widget/alert.h"

namespace ov {

void PlatformStartupSystem::alert(const std::string& title, const std::string& text, const std::string& button,
                                  StartupAction onPress) {
    // Recorded and printed before the service is looked up, so a trace remains even when no alert
    // can be shown.
    record("alert", title);
    consolePrint({"alert", title, text, "[" + button + "]"});
    plat::AlertService* alerts = runtime_.alerts();
    if (!alerts) return;
    alerts->show(title, text, {button}, [onPress](const plat::AlertEvent& event) {
        // Any action other than a click leaves onPress uncalled, and an empty onPress is accepted.
        if (event.action == plat::AlertEvent::Action::Clicked && onPress) onPress();
    });
}

void PlatformStartupSystem::requestExit() {
    if (plat::SystemService* system = runtime_.services().system) return system->exit();
    runtime_.app().requestExit();
}

void PlatformStartupSystem::openURL(const std::string& url) { runtime_.device().openURL(url); }

void PlatformStartupSystem::openStorePage() {
    plat::StorePage page{runtime_.settings().text("store.iosAppId"), runtime_.settings().text("store.androidPackage"),
                         "google"};
    if (plat::SystemService* system = runtime_.services().system) system->showStorePage(page);
}

void PlatformStartupSystem::registerPush(StartupAction onFailure) {
    plat::PushService* push = runtime_.services().push;
    if (!push) return;
    push->registerForPush(runtime_.settings().text("push.applicationCode"), [onFailure](const plat::PushEvent& event) {
        // The callback outlives this call, so whatever onFailure captures must still be alive when
        // an event arrives. Only "failed" reaches it; other types are just printed.
        if (event.type == "failed") {
            if (onFailure) onFailure();
            return;
        }
        consolePrint({"push", event.type});
    });
}

void PlatformStartupSystem::renewPopupAndComm() {
    Globals& g = context_.state();
    // Owners stop what they own before it goes: the old popup gives the back
    // key back, the old overlay cancels its minimum-time timer.
    for (UIBase* old : {static_cast<UIBase*>(g.popup.get()), static_cast<UIBase*>(g.comm.get())}) {
        // Either slot may still be empty.
        if (!old) continue;
        old->stop();
        old->removeAll();
    }
    // Each replacement is initialized before it is stored, so the shared state does not expose a
    // half-built one.
    auto popup = std::make_shared<Popup>(context_);
    popup->initialize();
    g.popup = popup;
    auto comm = std::make_shared<Comm>(context_, powerUpAnimation);
    comm->initialize();
    g.comm = comm;
    record("startup", "live popup and comm");
}

void PlatformStartupSystem::loadSounds(const std::string& context) { context_.sfx().initialize(context); }

void PlatformStartupSystem::record(const std::string& kind, const std::string& text) {
    runtime_.recorder().record(kind, text);
}

}  // namespace ov
