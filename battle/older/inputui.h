#pragma once
// class.inputui: the battle input bar of an earlier design: attack and jump
// buttons at the bottom corners, two skill buttons with cool-down overlays
// and MP checks, and the hyper button whose fill rises with the hero's hyper
// points. It talks to an older hero through events on the hero's display
// group and puts its messages on the older battle state's message line.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "battle/older/olderports.h"
#include "core/scenery/layersetter.h"
#include "platform/app/app.h"
#include "platform/app/owner_scope.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"
#include "platform/widget/button.h"

namespace ov {

class GameContext;

// The older language source (`net`): 1 Korean, 2 English.
class LanguageSource {
public:
    virtual ~LanguageSource() = default;
    virtual int getLanguage() const = 0;
};

// The older hero as the input bar reads it. It acts on the events "attack",
// "jump", "skill1" and "skill2" and reports "mp" and "hyperPoint" ({amount})
// on its display group.
class OlderInputHero {
public:
    virtual ~OlderInputHero() = default;
    virtual double getCoolTime(const std::string& skill) const = 0;
    virtual double getUseMp(const std::string& skill) const = 0;
    virtual double getMaxHyperPoint() const = 0;
    virtual double getMp() const = 0;
    virtual bool isAttackable() const = 0;
    virtual void hyper() = 0;
    virtual plat::DisplayObject& display_obj() = 0;
};

class inputui : public OlderInputBar {
public:
    static constexpr const char* kSheet = "images/objects/ui.png";
    static constexpr const char* kSheetInfo = "imageAtlases.ui";
    static constexpr const char* kTweenTag = "ui";
    static constexpr double kOverlayReady = 60, kOverlayJustUsed = -40;
    static constexpr double MAXMASK = -44, MINMASK = 47;
    static constexpr int kMaxLevel = 3;

    struct SkillButton {
        std::string name, out, press;
        std::shared_ptr<plat::Sprite> image, disable, black;
        bool isAvailable = true;
        double coolTime = 0;
    };

    struct HyperButton {
        std::shared_ptr<plat::Sprite> image, disable;
        std::string press;
        int level = 0, levelBefore = 0;
        double fullCharge = 33;
        bool isAvailable = false;
    };

    // The messages are picked by the source's language when the bar is made;
    // the button masks are read from `artDirectory`.
    inputui(GameContext& context, std::string artDirectory, const LanguageSource& net, OlderMessageLine& messages);
    ~inputui() override;

    void initialize(layerSetter* layers, OlderInputHero& hero);
    void run();
    void stop();
    void updateSkillButton(const std::string& skill);
    void skill(const std::string& skill, SkillButton& button);
    void hyper();
    void updateHyperButton(double amount);
    void visibleOn() override { setVisible(true); }
    void visibleOff() override { setVisible(false); }
    void setVisible(bool on) override;
    void pause() override;
    void resume() override;
    void removeAll();

    // 1 lack of MP, 2 cool-down, 3 not ready.
    const std::string& message(int number) const { return messages_.at(number - 1); }

    bool isPause() const { return isPause_; }
    const std::shared_ptr<plat::Button>& attackButton() const { return attackButton_; }
    const std::shared_ptr<plat::Button>& jumpButton() const { return jumpButton_; }
    const SkillButton& skill1Button() const { return skill1Button_; }
    const SkillButton& skill2Button() const { return skill2Button_; }
    const HyperButton& hyperButton() const { return hyperButton_; }
    const std::shared_ptr<plat::Sprite>& hyperNumber() const { return hyperNumber_; }
    // The MP each skill uses, read from the hero at run.
    const std::map<std::string, double>& useMp() const { return useMp_; }

    const std::shared_ptr<plat::Group>& display_obj() const { return group_; }
    const std::shared_ptr<plat::ImageSheet>& sheet() const { return sheet_; }

private:
    std::shared_ptr<plat::Sprite> image(const std::string& frame, double x, double y, double scale = 1);
    std::shared_ptr<plat::Button> button(const std::string& normal, const std::string& over, const char* event);
    void buildSkill(SkillButton& button, const std::string& name, double x, double y);
    void setMaskOffset(plat::Sprite& sprite, double offset);
    void tweenMask(const std::shared_ptr<plat::Sprite>& sprite, double offset, double time,
                   std::function<void()> done = {});
    void applyHyperRow(int level);
    void dispatch(const std::string& name);
    SkillButton& skillButton(const std::string& name);

    plat::App& app_;
    const std::string artDirectory_;
    std::string maskFilename_ = "images/etcs/cooltimemask.png";
    bool isPause_ = false;
    std::shared_ptr<plat::Button> attackButton_, jumpButton_;
    SkillButton skill1Button_, skill2Button_;
    HyperButton hyperButton_;
    std::shared_ptr<plat::Sprite> hyperNumber_;
    std::map<std::string, double> useMp_;
    std::map<std::string, plat::TimerHandle> timers_;
    std::array<std::string, 3> messages_;
    OlderMessageLine& messageLine_;
    std::shared_ptr<plat::ImageSheet> sheet_;
    std::shared_ptr<plat::Group> group_;
    OlderInputHero* hero_ = nullptr;
    plat::ListenerId mpListener_ = 0, hyperListener_ = 0;
    std::vector<plat::TweenHandle> tweens_;
    plat::OwnerScope scope_;
};

}  // namespace ov
