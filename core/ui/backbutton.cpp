/*
 * Answers the back key with the handler on top of the back-key stack. initialize hooks onKey into
 * the app; onKey picks out the key's release and checks what may block it, and run then calls the
 * handler's action or opens the quit question.
 */
#include "core/ui/backbutton.h"

#include "core/game_context.h"
#include "core/ui/comm.h"
#include "core/ui/popup.h"
#include "platform/runtime/runtime.h"
#include "platform/services/system_services.h"

namespace ov::backbutton {

namespace {

constexpr double kExitDelayMs = 50;

// Counting only the release makes one press run one handler. On the simulator the "b" key stands
// in for the back key.
bool isBackRelease(const plat::App& app, const plat::KeyEvent& event) {
    if (event.phase != plat::KeyPhase::Up) return false;
    return event.keyName == "back" || (event.keyName == "b" && app.simulator());
}

void askToQuit(GameContext& context) {
    Popup* popup = context.state().popup.get();
    if (!popup) return;
    PopupRequest request;
    request.subjectText = "잠시 쉴까요?";
    request.mainText = "Ostravine 세계에서의\n모험을 잠시 쉬시겠습니까?";
    plat::Runtime& runtime = context.runtime();
    request.yesFunc = [&runtime] {
        // The yes answer only starts a timer, tied to the app's lifetime; whether a system service
        // can do the exit is decided when it fires.
        runtime.app().performWithDelay(runtime.app().lifetime(), kExitDelayMs, [&runtime](const plat::TimerEvent&) {
            if (runtime.services().system) {
                runtime.services().system->exit();
            } else {
                runtime.app().requestExit();
            }
        });
    };
    popup->showYesNoPopup(std::move(request));
}

}  // namespace

bool onKey(GameContext& context, const plat::KeyEvent& event) {
    if (!isBackRelease(context.app(), event)) return false;
    Globals& g = context.state();
    // Without an overlay object nothing counts as busy.
    bool busy = g.comm && g.comm->ing();
    const BackHandler& top = g.backKeys.top();
    // A copy: the handler may pop itself while it runs.
    if (top.isSet() && !busy && !g.holdBackButton) run(context, BackHandler(top));
    return true;
}

void run(GameContext& context, const BackHandler& handler) {
    if (handler.isExit()) {
        askToQuit(context);
    } else if (handler.action()) {
        handler.action()();
    }
}

void initialize(GameContext& context) {
    context.state().holdBackButton = false;
    context.app().addKeyListener([&context](const plat::KeyEvent& event) { return onKey(context, event); });
}

}  // namespace ov::backbutton
