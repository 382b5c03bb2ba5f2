#pragma once
// charInfo: the character info bar at the top left of the hub screens: the
// current hero's level, HP and MP with gauges and numbers, an EXP ring of two
// masked halves and the account level. Touching it opens the options window.
// Built parked above the screen; a screen slides it in with showUI.

#include <array>
#include <functional>
#include <memory>

#include "battle/hud/hudgateway.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/app/listeners.h"

namespace plat {
class Runtime;
}

namespace ov {

// The options window the bar opens (the screens' settingoptions).
class OptionsWindow {
public:
    virtual ~OptionsWindow() = default;
    virtual void initialize() = 0;
    virtual void show() = 0;
    virtual void refresh() = 0;
    virtual void removeAll() = 0;
};
using OptionsWindowFactory = std::function<std::unique_ptr<OptionsWindow>()>;

class charInfo : public UIBase {
public:
    static constexpr double kParkedY = -200;
    static constexpr double kSlideMs = 500;
    static constexpr double kHpGaugeFull = 94, kMpGaugeFull = 89;
    static constexpr int kConditionSlots = 10;
    static constexpr const char* kRingMask = "images/bg_topgauge_exp3.png";

    // The two ring halves' rotations for an EXP ratio: right fills first, then left.
    struct RingAngles {
        double left = 0, right = 0;
    };
    static RingAngles ringAngles(double exp, double needExp);

    charInfo(GameContext& context, HudGateway& gateway, OptionsWindowFactory options,
             SheetFields sheet = {"images/ui/assetinfo/assetinfo.png", "imageAtlases.assetinfo", false});
    ~charInfo() override;

    const char* displayName() const override { return "charInfo"; }

    void initialize() override;
    // Parks the bar above the screen.
    void setInit();
    // Slides the bar in from above.
    void showUI();
    // Texts and ring from the current hero's final stats.
    virtual void refresh();
    virtual void refreshExp();
    void removeAll() override;

    // A touch on the bar: builds the options window the first time, then shows it.
    void settingFunc();

    const plat::BitmapText& hpText() const { return *hpText_; }
    const plat::BitmapText& mpText() const { return *mpText_; }
    const plat::BitmapText& levelText() const { return *level_; }
    const plat::BitmapText& accLevelText() const { return *accLevel_; }
    const plat::Sprite& accLevelImage() const { return *accLevelImage_; }
    const plat::Sprite& hpGauge() const { return *hpGauge_; }
    const plat::Sprite& mpGauge() const { return *mpGauge_; }
    const plat::Sprite& expLeft() const { return *expLeft_; }
    const plat::Sprite& expRight() const { return *expRight_; }
    const plat::Sprite& conditionIcon(int slot) const { return *conditionIcons_[slot - 1]; }
    bool settingInited() const { return settingInited_; }

protected:
    HudGateway& gateway() const { return gateway_; }
    // The final stats of the current hero.
    plat::Json currentStats() const;
    void showRing(double exp, double needExp);
    void showAccLevel(const std::string& text);
    // The touch handler on the whole bar; the battle panel removes it.
    void removeSettingFunc();

    std::array<std::shared_ptr<plat::Sprite>, kConditionSlots> conditionIcons_;
    std::array<bool, kConditionSlots> slotInUse_{};
    std::shared_ptr<plat::Sprite> hpGauge_, mpGauge_;
    std::shared_ptr<plat::BitmapText> hpText_, mpText_, level_;

private:
    void reAlign();

    HudGateway& gateway_;
    OptionsWindowFactory makeOptions_;
    std::unique_ptr<OptionsWindow> options_;
    bool settingInited_ = false;
    std::shared_ptr<plat::Sprite> expLeft_, expRight_, accLevelImage_;
    std::shared_ptr<plat::Group> accLevelGroup_;
    std::shared_ptr<plat::BitmapText> accLevel_;
    plat::ListenerId settingListener_ = 0;
    plat::LifeToken alive_;
};

}  // namespace ov
