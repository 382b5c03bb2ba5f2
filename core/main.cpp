#include "core/main.h"

#include "core/comm.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/initials.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {
void launch() {
    globals().SeoulHangangEB = "SeoulHangangEB";
    plat::Runtime::current().scenes().gotoScene(kFirstScene);
}
}  // namespace

void reStart() {
    if (Comm* comm = globals().comm.get()) comm->hideAll();
    // An animation cut short by the restart must not keep the key held.
    globals().holdBackButton = false;
    plat::Runtime::current().scenes().removeHidden();
    launch();
}

void bootGame(const BootHooks& hooks) {
    initials(hooks);
    if (hooks.startPhysics) hooks.startPhysics();
    gateway().setLanguage(kLanguageEnglish);
    gateway().setServerLocation(kServerAsia);
    launch();
    globals().reStart = reStart;
}

}  // namespace ov
