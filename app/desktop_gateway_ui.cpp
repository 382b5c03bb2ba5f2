/*
 * Answers the gateway's dialogs by writing them to the recorder and the console, and passes its
 * other requests on to the globals, the remote log, the device or the scene manager. The button
 * actions are dropped, so a caller that waits for one is not called back.
 */
#include "app/desktop_gateway_ui.h"

#include "core/console.h"
#include "core/globals.h"
#include "core/log.h"
#include "platform/runtime/runtime.h"

namespace ov {

// The recorder gets only the kind and the title; the text goes to the console alone.
void DesktopGatewayUi::show(const std::string& kind, const std::string& title, const std::string& text) {
    runtime_.recorder().record(kind, title);
    consolePrint({kind, title, text});
}

void DesktopGatewayUi::alert(const std::string& title, const std::string& message, const std::string&, Action) {
    show("alert", title, message);
}

void DesktopGatewayUi::restart() { globals().reStart(); }

void DesktopGatewayUi::log(plat::Json record) { remotelog::log(std::move(record)); }

void DesktopGatewayUi::showPopup(const std::string& subject, const std::string& text, Action) {
    show("popup", subject, text);
}

void DesktopGatewayUi::showYesNoPopup(const std::string& subject, const std::string& text, Action, Action) {
    show("popup", subject, text);
}

// The kind is put in the title so that the recorder keeps it too.
void DesktopGatewayUi::showLackPopup(const std::string& kind) { show("popup", "lack " + kind, ""); }

void DesktopGatewayUi::showResetStagePopup(double useCount, Action, Action) {
    show("popup", "reset stage", plat::numberToText(useCount));
}

void DesktopGatewayUi::setMainFont(const std::string& font) { globals().SeoulHangangEB = font; }

void DesktopGatewayUi::setAutoCombat(bool on) { globals().autoCombat = on; }

void DesktopGatewayUi::vibrate() { runtime_.device().vibrate(); }

void DesktopGatewayUi::gotoScene(const std::string& name) { runtime_.scenes().gotoScene(name); }

}  // namespace ov
