#pragma once
// playsceneinterface: the battle's button bar. Attack (held to repeat), jump,
// three skills with masked cool-down overlays and MP dimming, the hyper
// button that shows up to three stored charges, and the auto toggle; the keys
// z, c, x, a, s and d do the same. The bar decides nothing: presses go to
// the manager, and the bar shows what the hero reports ("hyperPoint", "mp")
// and each skill's cool-down from the manager's skillShoot.

#include <array>
#include <memory>
#include <string>

#include "battle/scene/battlehud.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/app/listeners.h"

namespace plat {
class Runtime;
}

namespace ov {

class playsceneManager;
class PlayerCharacter;

class playsceneinterface : public UIBase, public BattleButtons {
public:
    static constexpr const char* kTweenTag = "interface";
    static constexpr const char* kMaskImage = "images/etcs/cooltimemask.png";
    static constexpr double kSkillMinMask = 49, kSkillMaxMask = -30;
    static constexpr double kHyperMinMask = 47, kHyperMaxMask = -44;
    static constexpr double kShowDelayMs = 1500;
    static constexpr int kMaxHyperLevel = 3;

    // The frames of the three skills for a hero number ("btn_skill_rejet" ...).
    static std::string skillFrameBase(int charNo);

    explicit playsceneinterface(GameContext& context);
    ~playsceneinterface() override;

    const char* displayName() const override { return "playsceneinterface"; }

    using UIBase::initialize;
    // Builds the bar hidden; the skill frames follow the manager's hero.
    void initialize(playsceneManager& manager);

    // BattleButtons.
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return UIBase::display_obj(); }
    void setInit() override;
    void addListener() override;
    void removeListener() override;
    void run() override;
    void setAuto() override;
    bool isAutoOn() const override { return toggle_; }
    void hide() override;
    void buttonOnOff(const std::string& name, bool on) override;
    void skillShoot(int skillNumber) override;
    void removeAll() override;
    void pause() override;
    void resume() override;

    void refresh();
    void refreshHyperButton();
    void refreshSkillButtons();
    void setButtons(bool enabled);
    void onHyper();
    // A key of the keyboard controls; never consumes it.
    bool onKey(const plat::KeyEvent& event);

    int hyperLevel() const { return hyperLevel_; }
    // How often "hyper_charge.wav" was played.
    int chargeSounds() const { return chargeSounds_; }
    bool isPaused() const { return isPause_; }
    double hyperFillOffset() const;
    double skillOverlayOffset(int n) const;
    const plat::Sprite& hyperBase() const { return *hyperDisabled_; }
    const plat::Sprite& hyperFill() const { return *hyperButton_; }
    const plat::Sprite& hyperNumber() const { return *hyperNumber_; }
    const plat::Button& skillButton(int n) const { return *skillButtons_[n - 1]; }
    const plat::Button& attackButton() const { return *attackButton_; }
    const plat::Button& jumpButton() const { return *jumpButton_; }
    const plat::Sprite& autoButton() const { return *autoButton_; }
    const plat::Sprite& autoHighlight() const { return *autoOver_; }

private:
    // A frame index of the bar's sheet, checked at build.
    int frame(const std::string& name) const;
    plat::Mask mask(double offset) const;
    plat::DisplayObject* control(const std::string& name) const;

    playsceneManager* manager_ = nullptr;
    std::shared_ptr<PlayerCharacter> pc_;
    std::shared_ptr<plat::Button> attackButton_, jumpButton_;
    std::array<std::shared_ptr<plat::Button>, 3> skillButtons_;
    std::array<std::shared_ptr<plat::Sprite>, 3> black_;
    std::shared_ptr<plat::Sprite> autoButton_, autoOver_;
    std::shared_ptr<plat::Sprite> hyperDisabled_, hyperButton_, hyperNumber_;
    // Frame indices of the hyper rows: base, fill, number by level.
    std::array<std::array<int, 3>, kMaxHyperLevel + 1> hyperRows_{};
    int hyperLevel_ = 0;
    int chargeSounds_ = 0;
    bool toggle_ = false;
    bool isPause_ = false;
    bool listening_ = false, heroListenersAdded_ = false;
    double hyperPoint_ = 0, mp_ = 0, hyperFullCharge_ = 30;
    std::array<double, 3> useMps_{}, coolTimes_{};
    plat::ListenerId keyListener_ = 0;
    plat::LifeToken alive_;
};

}  // namespace ov
