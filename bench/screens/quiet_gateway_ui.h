#pragma once
// A GatewayUi that shows nothing: the screens' development scenes run on
// sample data and never call the backend, but the gateway needs a UI.

#include "online/gateway/gateway_ui.h"

namespace bench {

class QuietGatewayUi : public ov::GatewayUi {
public:
    void showBusy() override {}
    void showEquipBusy() override {}
    void hideBusy() override {}
    void alert(const std::string&, const std::string&, const std::string&, ov::Action) override {}
    void restart() override {}
    void log(plat::Json) override {}
    void showPopup(const std::string&, const std::string&, ov::Action) override {}
    void showYesNoPopup(const std::string&, const std::string&, ov::Action, ov::Action) override {}
    void showLackPopup(const std::string&) override {}
    void showResetStagePopup(double, ov::Action, ov::Action) override {}
    void setPopupAssetInfo(ov::CurrencyBar*) override {}
    void setMainFont(const std::string&) override {}
    void setAutoCombat(bool) override {}
    void vibrate() override {}
    void gotoScene(const std::string&) override {}
};

}  // namespace bench
