#pragma once
// PlayerCharacter: the hero base. It builds a hero from its class's init
// table, dresses the skeleton from the worn equipment, arms the hero for a
// stage from the final stats and the stage's recommended power, and runs the
// action state machine: run, attack, triple jump, jump attack, three skills
// with MP, cool-down and a short invincibility, the three-level hyper (a
// cut-in at level 3), hits, death and the stage clear. HP, MP and hyper
// points go to the HUD as "hp", "mp" and "hyperPoint" events (and as records
// on the display group to whoever listens there). Outside battle the same
// object is a walking, posing figure.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/base/character.h"
#include "actors/effects/attackeffect.h"
#include "actors/heroes/cutin.h"
#include "actors/heroes/herodata.h"
#include "actors/heroes/herotable.h"
#include "battle/contract/battle_ports.h"
#include "battle/contract/damagetext.h"
#include "battle/contract/hiteffect.h"
#include "platform/runtime/runtime.h"

namespace ov {

// What a hero needs besides what every actor shares.
struct HeroServices {
    plat::Runtime& runtime;
    HeroData& data;
    // The battle's enemies (the hyper show fades them); none outside battle.
    EnemyPoolPort* enemies = nullptr;
};

// Where the hero is in its battle actions; none before its first run, and
// while it poses as a figure.
enum class HeroState { none, run, attack, jump, jumpAttack, skill1, skill2, skill3, gotDown, hyper, dead };
// The state of skill 1-3.
HeroState skillState(int n);
// The name the game's design gives a state (traces and messages).
std::string_view stateName(HeroState state);

// What attack() did: a ground attack, a combo step (melee), a jump attack, or nothing.
struct AttackOutcome {
    HeroState state = HeroState::none;  // attack, jumpAttack or jump; none when refused
    int step = 0;  // melee combo step 1-4
    explicit operator bool() const { return state != HeroState::none; }
};

class PlayerCharacter : public Character, public HeroEffectOwner {
public:
    static constexpr int kJumpAttacks = 3;
    static constexpr int kMaxJumpAble = 3;
    static constexpr double kGround = 480;
    static constexpr double kHeight = 200;
    static constexpr double kStartX = 125;
    static constexpr double kWalkSpeed = 10;
    static constexpr double kHyperTime = 1000;
    static constexpr double kAutoAttackDelay = 170;
    static constexpr double kSkillInvincibleMs = 1000;
    static constexpr double kHyperRefund = 0.2;
    static constexpr double kHpRecoverMs = 1000;
    static constexpr double kSecondDeathPoseMs = 1000;
    static constexpr double kJumpCounterMs = 100;
    static constexpr double kClearRunSpeed = 8;
    static constexpr const char* kHideoutScene = "scene.azitscene.azitscene";
    static constexpr const char* kFigureTweenTag = "pc";

    PlayerCharacter(ActorServices& services, HeroServices& hero, HeroInitTable table);
    ~PlayerCharacter() override;

    using Character::attack;
    using Character::initialize;
    using Character::setInit;

    // The hero class's construction: its defaults, then the hero base's. No
    // layer setter and no manager for a figure outside battle.
    virtual void initialize(layerSetter* layerSetterOrNone, BattleManagerPort* battleManager);

    void setPos(std::optional<double> x, std::optional<double> y);
    void hideShadow();
    virtual void setInit(std::optional<int> stageId);
    void refreshLook();
    void finishHpRecoverTimer();
    void startHpRecoverTimer();
    void start();
    virtual void run();
    void stop() override;
    void setCondition(const conditionRecord& record) override;
    void setAttack(const std::string& actionName);
    virtual AttackOutcome attack();
    void fall();
    virtual bool skill(int n);
    virtual bool jump();
    void gotDown();
    // The level, or 0 when refused.
    virtual int hyper();
    void showHyperRecovery();
    void showHpIncreaseIcon();
    bool hit(const combatResult& result) override;
    void die() override;
    const ConditionClass& getConditions() const { return *condition; }
    void attacked(const combatResult& result) override;
    void increaseMp(double amount);
    bool decreaseMp(double amount);
    void increaseHp(double amount) override;
    void decreaseHp(double amount);
    void increaseHyperPoint(double amount);
    void gameCleared();
    // Nothing sets the maximum ("full").
    void setHyperPoint(std::optional<double> value);
    void setMp(std::optional<double> value);
    void setHp(std::optional<double> value);
    void setInvincible();
    std::pair<double, double> getAttackDamage(const actionRow& row) override;
    void removeAll() override;
    void setLook(const std::vector<std::string>& skins);
    void standMode();
    void runMode();
    void pause() override;
    void resume() override;
    void effectEnded(const std::string&) override {}
    // The condition values of a skill the hero sets on itself.
    virtual std::optional<conditionInfo> getConditionInfo(int) { return std::nullopt; }
    void recoverMp(double amount) override { increaseMp(amount); }

    // Figure operations (screens outside battle).
    void setPosFoot(double x, double footY);
    plat::Point getPos() const;
    void moveTo(std::optional<double> x, std::optional<double> y, double durationMs);
    void runVillageActions(const std::string& key);
    void standLeft() { runVillageActions("standLeft"); }
    void standRight() { runVillageActions("standRight"); }
    void walkLeft() { runVillageActions("runLeft"); }
    void walkRight() { runVillageActions("runRight"); }
    void walk(const std::string& direction);
    void stand(const std::string& direction);
    void left(double distance);
    void right(double distance);
    void move(const std::string& direction, double distance);
    void setStatus(const std::string& status, double walkSpeed);
    double getWalkSpeed() const { return walkSpeed_; }
    void setGrayScale(bool on);

    // What the HUD hears: the hero's new HP, MP or hyper points. Typed, as
    // every strike reports; the listeners stay for the hero's life, through
    // a rebuild by refreshLook.
    struct HudEvent {
        std::string_view name;  // "hp", "mp" or "hyperPoint"
        double amount;
    };
    using HudListener = std::function<void(const HudEvent&)>;
    void addHudListener(std::string eventName, HudListener listener);

    // EffectOwner.
    plat::Point effectOrigin() const override;
    attackInfo effectAttackInfo() override { return getAttackInfo(); }
    void fadeWithEnemies(const ColorFade& colour) override;
    double trapSlowPercent() const override { return activeSkillNum2_; }

    // The pose of an action, or nothing when the tables lack it.
    const HeroPose* pose(const std::string& action) const;
    // Plays the pose of an action; false (and nothing changes) when the tables lack it.
    bool playPose(const std::string& action) override;
    // The one end callback of the image: runs at each completion until replaced or cleared.
    void setEndCallback(std::function<void()> callback) { endCallback_ = std::move(callback); }
    void clearEndCallback() { endCallback_ = nullptr; }
    void playSound(const std::string& key) const override;
    std::string text(const char* korean, const char* english) const;

    HeroState state() const { return state_; }
    // Enters a state without its actions (a test's or a benchmark's set-up; the figure's pose ends).
    void setState(HeroState next);
    // The status-table key the figure poses with; empty in battle.
    const std::string& figureAction() const { return figureAction_; }

    HeroInitTable initTable;
    BattleManagerPort* manager = nullptr;
    bool isInvincible = false;
    int jumpAble = 1;
    int jumpAtkAbleCount = kJumpAttacks;
    bool isAttacked = false;
    bool coolTimeSkill[4] = {false, false, false, false};  // by skill number 1-3
    double hyperPoint = 0, hyperFullCharge = 30;
    int hyperLevel = 0;
    double autoAttackDelay = kAutoAttackDelay;
    int charNo = 0;
    HeroDesign design;
    std::map<std::string, HeroPose> actions;
    double ground = kGround, height = kHeight, center = kGround - kHeight / 2;
    std::shared_ptr<plat::Sprite> shadow_obj;
    std::shared_ptr<attackEffect> attackEffectPool;
    std::optional<std::string> beforeDress;
    std::string name;

    int level = 1;
    std::optional<double> hyperCharge;

    // What tests and the HUD read.
    double maxHyperPoint() const { return maxHyperPoint_; }
    int acc_level() const { return acc_level_; }
    const std::shared_ptr<cutin>& cutIn() const { return cutIn_; }
    const std::shared_ptr<plat::Sprite>& hyperMpRecoveryIcon() const { return hyperMpRecoveryIcon_; }
    const std::shared_ptr<plat::Sprite>& hpIncreaseIcon() const { return hpIncreaseIcon_; }
    const std::shared_ptr<plat::Sprite>& attackupEff() const { return attackupEff_; }
    // The pose table a figure walks with ("normal" or "hurt").
    const std::string& currentStatusActionT() const { return currentStatusActionT_; }

    HeroServices& heroServices() const { return hero_; }

protected:
    int maxJumpAble_ = kMaxJumpAble;
    double hyperTime_ = kHyperTime;
    // The final stats' skill values.
    double activeSkillNum1_ = 0, activeSkillNum2_ = 0, activeSkillNum3_ = 0;
    double charSkillNum1_ = 0, charSkillNum2_ = 0, hyperSkillNum_ = 0;
    std::shared_ptr<cutin> cutIn_;

    // The hero base's construction from initTable.
    void buildHero(layerSetter* layerSetterOrNone);
    // The level the gauge allows now: whole charges, at most 3.
    int hyperLevelNow() const;
    // The hyper's checks and the level-3 cut-in (the battle paused around
    // it), then `begin` with the level; returns the level or 0 when refused.
    int startHyper(const std::function<void(int)>& begin);
    // The common hyper: cost, backdrop, effect, end timer.
    void beginHyper(int levelNow);
    void endHyper();
    // Pose of the ongoing skill: hang in the air or go back to run when it ends.
    void playSkillPose(int n);
    // One charge, or three at level 3, off the gauge (reported).
    void payHyper(int levelNow);
    void report(const char* eventName, double amount);

private:
    void dressSkeleton();
    plat::Json wornItems() const;
    void copyFinalStats();
    void recommendedPower(std::optional<int> stageId);
    void placeIcons();
    void armPoseEnd();
    void onPoseEnd();
    void tweenFigure(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params);

    HeroServices& hero_;
    HeroState state_ = HeroState::none;
    layerSetter* givenLayers_ = nullptr;
    int jumpAbleSave_ = 1;
    double maxHyperPoint_ = 90;
    int acc_level_ = 1;
    std::optional<double> hpRecover_;
    double expIncrease_ = 0;
    // Hit sparks and damage numbers; only in battle (with a layer setter).
    std::unique_ptr<hiteffect> hitEffect_;
    std::unique_ptr<damagetext> damageText_;
    std::shared_ptr<plat::Sprite> hyperMpRecoveryIcon_, hpIncreaseIcon_, attackupEff_;
    std::optional<std::string> headDefaultSkin_;
    std::string weaponDefaultSkin_;
    std::string currentStatusActionT_ = "normal";
    double walkSpeed_ = kWalkSpeed;
    std::string figureAction_;
    std::function<void()> endCallback_;
    std::vector<plat::TweenHandle> figureTweens_;
    plat::ListenerList<HudListener> hudListeners_;
    bool armed_ = false;
};

}  // namespace ov
