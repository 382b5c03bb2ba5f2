#pragma once
// What the gateway shows and sends besides its backend requests: the busy
// overlay (comm), native alerts, the restart, the remote log, the modal popup
// and its ready-made forms, vibration and scene changes. The game wires these
// to the UI kit; tests record them.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/json/json_util.h"

namespace ov {

using Action = std::function<void()>;

// The currency bar a hub screen registers (assetInfo).
class CurrencyBar {
public:
    virtual ~CurrencyBar() = default;
    virtual void refresh() = 0;
};

class GatewayUi {
public:
    virtual ~GatewayUi() = default;

    // The busy overlay: normal look, equipment look (at least 1000 ms), hide.
    virtual void showBusy() = 0;
    virtual void showEquipBusy() = 0;
    virtual void hideBusy() = 0;

    // A native alert with one button.
    virtual void alert(const std::string& title, const std::string& message, const std::string& button,
                       Action onPress) = 0;
    // reStart of globals: hides the overlay and runs the start-up chain again.
    virtual void restart() = 0;
    // One remote log record, fire and forget.
    virtual void log(plat::Json record) = 0;

    // The modal popup.
    virtual void showPopup(const std::string& subject, const std::string& text, Action onOk) = 0;
    virtual void showYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo) = 0;
    // The Yes/No form with a coloured subject and, when asked, the diamond
    // icon beside the price; without a popup that draws them, the plain form.
    struct YesNoLook {
        std::optional<std::array<int, 3>> subjectColor;
        bool diamondIcon = false;
    };
    virtual void showStyledYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo,
                                      const YesNoLook& look) {
        (void)look;
        showYesNoPopup(subject, text, std::move(onYes), std::move(onNo));
    }
    // The OK form with a coloured subject; without a popup that draws it, the plain form.
    virtual void showStyledPopup(const std::string& subject, const std::string& text, Action onOk,
                                 const std::array<int, 3>& subjectColor) {
        (void)subjectColor;
        showPopup(subject, text, std::move(onOk));
    }
    // kind: "gold", "dia", "stamina", "stone", "buyCount".
    virtual void showLackPopup(const std::string& kind) = 0;
    virtual void showResetStagePopup(double useCount, Action onYes, Action onNo) = 0;
    virtual void setPopupAssetInfo(CurrencyBar* bar) = 0;

    // The main font global (SeoulHangangEB) and the auto-attack global.
    virtual void setMainFont(const std::string& font) = 0;
    virtual void setAutoCombat(bool on) = 0;

    virtual void vibrate() = 0;
    virtual void gotoScene(const std::string& name) = 0;
};

}  // namespace ov
