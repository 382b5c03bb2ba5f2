#include "core/main.h"

#include "core/ui/comm.h"
#include "core/game_context.h"
#include "core/initials.h"
#include "core/startchoice.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {
void launch(plat::Runtime& runtime, Globals& state, const std::string& scene) {
    state.SeoulHangangEB = "SeoulHangangEB";
    runtime.scenes().gotoScene(scene);
}
}  // namespace

void reStart(plat::Runtime& runtime, Globals& state) {
    if (Comm* comm = state.comm.get()) comm->hideAll();
    // An animation cut short by the restart must not keep the key held.
    state.holdBackButton = false;
    runtime.scenes().removeHidden();
    launch(runtime, state, kFirstScene);
}

void bootGame(GameContext& context, const BootHooks& hooks, const std::string& firstScene) {
    initials(context, hooks);
    if (hooks.startPhysics) hooks.startPhysics();
    context.gateway().setLanguage(kLanguageEnglish);
    context.gateway().setServerLocation(kServerAsia);
    // A development start skips the chooser: it takes the chooser's choice here.
    if (firstScene != kFirstScene) applyStoredChoice(context.runtime(), context.gateway());
    plat::Runtime& runtime = context.runtime();
    Globals& state = context.state();
    launch(runtime, state, firstScene);
    state.reStart = [&runtime, &state] { reStart(runtime, state); };
}

}  // namespace ov
