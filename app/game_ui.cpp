/*
 * Turns the gateway's calls into work for the game's own UI: busy calls go to the Comm overlay,
 * popup calls are packed into a PopupRequest for the Popup, and the others go to the runtime or
 * the shared Globals record. The overlay and the popup are looked up in that record at the time of
 * the call, so they may come and go between calls. While one is missing, its calls do nothing, and
 * the actions handed over with a popup are dropped without being run. An alert needs neither, as
 * it goes through the platform's alert service.
 */
#include "app/game_ui.h"

#include "core/ui/comm.h"
#include "core/console.h"
#include "core/globals.h"
#include "core/services/log.h"
#include "core/main.h"
#include "core/ui/popup.h"
#include "platform/widget/alert.h"

namespace ov {

namespace {

// Beside the price line of a Yes/No popup's main text.
constexpr double kPriceDiamondX = 600, kPriceDiamondY = 318;

}  // namespace

void GameUi::showBusy() {
    if (Comm* comm = state_.comm.get()) comm->show();
}

void GameUi::showEquipBusy() {
    if (Comm* comm = state_.comm.get()) comm->showEquipConnecting();
}

void GameUi::hideBusy() {
    if (Comm* comm = state_.comm.get()) comm->hide();
}

void GameUi::alert(const std::string& title, const std::string& message, const std::string& button, Action onPress) {
    consolePrint("alert: " + title + " / " + message + " [" + button + "]");
    // The alert service writes the --record line.
    plat::showAlert(title, message, {button}, [onPress = std::move(onPress)](const plat::AlertEvent& e) {
        // Events other than a click run nothing, and an empty onPress is skipped because calling
        // an empty std::function throws.
        if (e.action == plat::AlertEvent::Action::Clicked && onPress) onPress();
    });
}

void GameUi::restart() { reStart(runtime_, state_); }

// player_ stays null until setPlayer is called, and is passed on as it is.
void GameUi::log(plat::Json record) { remotelog::log({runtime_, state_, player_}, std::move(record)); }

void GameUi::showPopup(const std::string& subject, const std::string& text, Action onOk) {
    Popup* popup = state_.popup.get();
    if (!popup) return;
    PopupRequest request;
    request.subjectText = subject;
    request.mainText = text;
    // func carries the single action; the Yes/No variants fill yesFunc and noFunc instead. With no
    // subjectColor set, the request keeps its default.
    request.func = std::move(onOk);
    popup->showPopup(std::move(request));
}

void GameUi::showStyledPopup(const std::string& subject, const std::string& text, Action onOk,
                             const std::array<int, 3>& subjectColor) {
    Popup* popup = state_.popup.get();
    if (!popup) return;
    PopupRequest request;
    request.subjectText = subject;
    request.mainText = text;
    request.subjectColor = subjectColor;
    request.func = std::move(onOk);
    popup->showPopup(std::move(request));
}

void GameUi::showYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo) {
    Popup* popup = state_.popup.get();
    if (!popup) return;
    PopupRequest request;
    request.subjectText = subject;
    request.mainText = text;
    request.yesFunc = std::move(onYes);
    request.noFunc = std::move(onNo);
    popup->showYesNoPopup(std::move(request));
}

void GameUi::showStyledYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo,
                                  const YesNoLook& look) {
    Popup* popup = state_.popup.get();
    if (!popup) return;
    PopupRequest request;
    request.subjectText = subject;
    request.mainText = text;
    request.subjectColor = look.subjectColor;
    request.yesFunc = std::move(onYes);
    request.noFunc = std::move(onNo);
    popup->showYesNoPopup(std::move(request));
    // The icon is placed and raised after the popup has been shown, and only if the look asks for
    // it and the popup has one.
    if (look.diamondIcon && popup->diaIcon()) {
        popup->diaIcon()->setPosition(kPriceDiamondX, kPriceDiamondY);
        popup->diaIcon()->setVisible(true);
        popup->diaIcon()->toFront();
    }
}

void GameUi::showLackPopup(const std::string& kind) {
    if (Popup* popup = state_.popup.get()) popup->showLackPopup(kind);
}

void GameUi::showResetStagePopup(double useCount, Action onYes, Action onNo) {
    Popup* popup = state_.popup.get();
    if (!popup) return;
    PopupRequest request;
    request.useCount = useCount;
    request.yesFunc = std::move(onYes);
    request.noFunc = std::move(onNo);
    popup->showResetStagePopup(std::move(request));
}

// The cast gives null for a null bar or one that is no AssetInfo, and the popup is handed that
// null as well.
void GameUi::setPopupAssetInfo(CurrencyBar* bar) {
    // A hub screen's bar offers both faces: refresh for the gateway, the shops for the popup.
    if (Popup* popup = state_.popup.get()) popup->setAssetInfo(dynamic_cast<AssetInfo*>(bar));
}

void GameUi::setMainFont(const std::string& font) { state_.SeoulHangangEB = font; }

void GameUi::setAutoCombat(bool on) { state_.autoCombat = on; }

void GameUi::vibrate() { runtime_.device().vibrate(); }

void GameUi::gotoScene(const std::string& name) { runtime_.scenes().gotoScene(name); }

}  // namespace ov
