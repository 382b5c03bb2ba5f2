#pragma once
// title: the title screen's UI over the scrolling graveyard: turning gears,
// the logo, the start, options and staff-roll buttons flying in on their
// curves, and the version text. The options window is built on first use.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "screens/options/settingoptions.h"
#include "screens/title/flyin.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

class Title : public UIBase {
public:
    static constexpr const char* kClockTag = "clock";
    static constexpr int kClockMinMs = 6000, kClockMaxMs = 8000;
    static constexpr double kButtonStartX = 750, kButtonStartY = 800;
    static constexpr double kButtonDelayMs = 300;
    // Start, options, staff roll.
    static const std::array<QuadraticCurve, 3> kCurves;

    Title(GameContext& context, ModuleNetwork& network);
    ~Title() override;

    const char* displayName() const override { return "title"; }

    void initialize() override;
    // Starts the gears and the fly-in; the buttons answer again.
    void run();
    void stop() override;
    void removeAll() override;

    // The buttons' actions. Start and the staff roll each enter one scene:
    // once one of them has been pressed, neither does anything until run().
    void pressStart();
    void pressOptions();
    void pressCredit();

    static std::string versionText(bool buildMode, const std::optional<std::string>& target);

    const std::vector<std::shared_ptr<plat::Sprite>>& clocks() const { return clocks_; }
    const plat::Group& buttons() const { return *buttons_; }
    const plat::Button& button(std::size_t index) const { return *flyButtons_.at(index); }
    const plat::Text& version() const { return *version_; }
    bool optionsInited() const { return optionsInited_; }
    SettingOptions* optionsWindow() const { return options_.get(); }

private:
    void buildGears();
    void buildButtons();
    void turnGears();
    void flyIn();

    ModuleNetwork& network_;
    std::vector<std::shared_ptr<plat::Sprite>> clocks_;
    std::shared_ptr<plat::Group> buttons_;
    std::array<std::shared_ptr<plat::Button>, 3> flyButtons_;
    std::vector<std::unique_ptr<FlyIn>> flights_;
    std::shared_ptr<plat::Text> version_;
    std::unique_ptr<SettingOptions> options_;
    bool optionsInited_ = false;
    bool leaving_ = false;
};

}  // namespace ov
