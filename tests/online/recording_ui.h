#pragma once
// A GatewayUi that writes down everything the gateway shows, in order, and
// keeps the actions of the last alert and popup so a test can press them.

#include <string>
#include <vector>

#include "online/gateway/gateway_ui.h"

namespace ov::test {

class RecordingUi : public GatewayUi {
public:
    std::vector<std::string> shown;  // "showBusy", "alert:title|message|button", "popup:...", ...
    std::vector<plat::Json> logs;
    Action alertAction, okAction, yesAction, noAction;
    int restarts = 0;
    bool autoCombat = false;
    std::string mainFont;
    CurrencyBar* popupBar = nullptr;
    Action onHide;  // runs inside hideBusy, to see the state at that moment

    bool has(const std::string& entry) const;
    int count(const std::string& entry) const;
    void pressAlert();
    void pressYes();
    void pressOk();

    void showBusy() override { shown.push_back("showBusy"); }
    void showEquipBusy() override { shown.push_back("showEquipBusy"); }
    void hideBusy() override {
        shown.push_back("hideBusy");
        if (onHide) onHide();
    }
    void alert(const std::string& title, const std::string& message, const std::string& button,
               Action onPress) override;
    void restart() override;
    void log(plat::Json record) override { logs.push_back(std::move(record)); }
    void showPopup(const std::string& subject, const std::string& text, Action onOk) override;
    void showYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo) override;
    // "styled:subject|text|r,g,b|dia" (colour and "dia" only when asked).
    void showStyledYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo,
                              const YesNoLook& look) override;
    // "styledpopup:subject|text|r,g,b".
    void showStyledPopup(const std::string& subject, const std::string& text, Action onOk,
                         const std::array<int, 3>& subjectColor) override;
    void showLackPopup(const std::string& kind) override { shown.push_back("lack:" + kind); }
    void showResetStagePopup(double useCount, Action onYes, Action onNo) override;
    void setPopupAssetInfo(CurrencyBar* bar) override { popupBar = bar; }
    void setMainFont(const std::string& font) override { mainFont = font; }
    void setAutoCombat(bool on) override { autoCombat = on; }
    void vibrate() override { shown.push_back("vibrate"); }
    void gotoScene(const std::string& name) override { shown.push_back("scene:" + name); }
};

class CountingBar : public CurrencyBar {
public:
    int refreshes = 0;
    void refresh() override { ++refreshes; }
};

}  // namespace ov::test
