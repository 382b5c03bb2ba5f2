#pragma once
// What the gateway shows, for the desktop executable until the UI kit's
// popup and busy overlay are wired in: alerts and popups are printed and
// recorded (their buttons are not pressed), the restart goes back to the
// first scene, log records go to the remote log.

#include "online/gateway_ui.h"

namespace plat {
class Runtime;
}

namespace ov {

class DesktopGatewayUi : public GatewayUi {
public:
    explicit DesktopGatewayUi(plat::Runtime& runtime) : runtime_(runtime) {}

    void showBusy() override {}
    void showEquipBusy() override {}
    void hideBusy() override {}
    void alert(const std::string& title, const std::string& message, const std::string& button,
               Action onPress) override;
    void restart() override;
    void log(plat::Json record) override;
    void showPopup(const std::string& subject, const std::string& text, Action onOk) override;
    void showYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo) override;
    void showLackPopup(const std::string& kind) override;
    void showResetStagePopup(double useCount, Action onYes, Action onNo) override;
    void setPopupAssetInfo(CurrencyBar*) override {}
    void setMainFont(const std::string& font) override;
    void setAutoCombat(bool on) override;
    void vibrate() override;
    void gotoScene(const std::string& name) override;

private:
    void show(const std::string& kind, const std::string& title, const std::string& text);
    plat::Runtime& runtime_;
};

}  // namespace ov
