#include "core/main.h"

#include "core/ui/comm.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/initials.h"
#include "core/startchoice.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {
void launch(const std::string& scene) {
    globals().SeoulHangangEB = "SeoulHangangEB";
    plat::Runtime::current().scenes().gotoScene(scene);
}
}  // namespace

void reStart() {
    if (Comm* comm = globals().comm.get()) comm->hideAll();
    // An animation cut short by the restart must not keep the key held.
    globals().holdBackButton = false;
    plat::Runtime::current().scenes().removeHidden();
    launch(kFirstScene);
}

void bootGame(const BootHooks& hooks, const std::string& firstScene) {
    initials(hooks);
    if (hooks.startPhysics) hooks.startPhysics();
    gateway().setLanguage(kLanguageEnglish);
    gateway().setServerLocation(kServerAsia);
    // A development start skips the chooser: it takes the chooser's choice here.
    if (firstScene != kFirstScene) applyStoredChoice(plat::Runtime::current());
    launch(firstScene);
    globals().reStart = reStart;
}

}  // namespace ov
