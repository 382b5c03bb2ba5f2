#pragma once
// What the gateway shows and sends, wired to the UI kit: the busy overlay,
// the modal popup, the remote log, the restart and the scene manager, as
// the shared record holds them.

#include "core/gateway_view.h"
#include "core/globals.h"
#include "online/gateway/gateway_ui.h"
#include "platform/runtime/runtime.h"

namespace ov {

class GameUi : public GatewayUi {
public:
    GameUi(plat::Runtime& runtime, Globals& state) : runtime_(runtime), state_(state) {}
    // The gateway is built on this UI, so the player the remote log reports
    // is named once it exists (the gateway is the one that asks for logs).
    void setPlayer(const GatewayView& player) { player_ = &player; }

    void showBusy() override;
    void showEquipBusy() override;
    void hideBusy() override;
    void alert(const std::string& title, const std::string& message, const std::string& button,
               Action onPress) override;
    void restart() override;
    void log(plat::Json record) override;
    void showPopup(const std::string& subject, const std::string& text, Action onOk) override;
    void showYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo) override;
    void showStyledYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo,
                              const YesNoLook& look) override;
    void showStyledPopup(const std::string& subject, const std::string& text, Action onOk,
                         const std::array<int, 3>& subjectColor) override;
    void showLackPopup(const std::string& kind) override;
    void showResetStagePopup(double useCount, Action onYes, Action onNo) override;
    void setPopupAssetInfo(CurrencyBar* bar) override;
    void setMainFont(const std::string& font) override;
    void setAutoCombat(bool on) override;
    void vibrate() override;
    void gotoScene(const std::string& name) override;

private:
    plat::Runtime& runtime_;
    Globals& state_;
    const GatewayView* player_ = nullptr;
};

}  // namespace ov
