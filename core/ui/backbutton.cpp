#include "core/ui/backbutton.h"

#include "core/ui/comm.h"
#include "core/globals.h"
#include "core/ui/popup.h"
#include "platform/runtime/runtime.h"
#include "platform/services/system_services.h"

namespace ov::backbutton {

namespace {

constexpr double kExitDelayMs = 50;

bool isBackRelease(const plat::KeyEvent& event) {
    if (event.phase != plat::KeyPhase::Up) return false;
    return event.keyName == "back" || (event.keyName == "b" && plat::app().simulator());
}

void askToQuit() {
    Popup* popup = globals().popup.get();
    if (!popup) return;
    PopupRequest request;
    request.subjectText = "잠시 쉴까요?";
    request.mainText = "Ostravine 세계에서의\n모험을 잠시 쉬시겠습니까?";
    request.yesFunc = [] {
        plat::performWithDelay(plat::app().lifetime(), kExitDelayMs, [](const plat::TimerEvent&) {
            plat::Runtime& runtime = plat::Runtime::current();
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

bool onKey(const plat::KeyEvent& event) {
    if (!isBackRelease(event)) return false;
    Globals& g = globals();
    bool busy = g.comm && g.comm->ing();
    const BackHandler& top = g.backKeys.top();
    // A copy: the handler may pop itself while it runs.
    if (top.isSet() && !busy && !g.holdBackButton) run(BackHandler(top));
    return true;
}

void run(const BackHandler& handler) {
    if (handler.isExit()) {
        askToQuit();
    } else if (handler.action()) {
        handler.action()();
    }
}

void initialize() {
    globals().holdBackButton = false;
    plat::app().addKeyListener(onKey);
}

}  // namespace ov::backbutton
