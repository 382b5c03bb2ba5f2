#pragma once
// PlayerCharacter: the hero base. It builds a hero from its class's init
// table, arms the hero for a stage from the final stats and the stage's
// recommended power, and runs the action state machine: run, attack, triple
// jump, jump attack, three skills with MP, cool-down and a short
// invincibility, the three-level hyper (a cut-in at level 3), hits, death and
// the stage clear. Three parts do the rest: the HUD feed (HP, MP and hyper
// points and the events the HUD hears), the dress (the skeleton and skins of
// the worn equipment) and the figure (outside battle the same object walks
// and poses).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/base/character.h"
#include "actors/effects/attackeffect.h"
#include "actors/heroes/cutin.h"
#include "actors/heroes/herodress.h"
#include "actors/heroes/heroactionrows.h"
#include "actors/heroes/herodata.h"
#include "actors/heroes/screenfigure.h"
#include "actors/heroes/herohudfeed.h"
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
    HeroTables tables{};  // read once for every hero these services make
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

// What the state machine counts between inputs.
struct HeroMoves {
    bool isInvincible = false;
    int jumpAble = 1;  // 0 for a moment after each jump
    int jumpAtkAbleCount = 3;  // jump attacks left before landing
    bool isAttacked = false;  // the swing under way connected
    bool coolTimeSkill[4] = {false, false, false, false};  // by skill number 1-3
};

// What the hero shows besides its image, built with it and gone with it.
struct HeroNodes {
    std::shared_ptr<plat::Sprite> shadow;
    std::shared_ptr<attackEffect> attackEffectPool;
    std::shared_ptr<cutin> cutIn;
    std::shared_ptr<plat::Sprite> hyperMpRecoveryIcon, hpIncreaseIcon, attackupEff;
};

class PlayerCharacter : public Character, public HeroEffectOwner {
public:
    static constexpr int kJumpAttacks = 3;
    static constexpr int kMaxJumpAble = 3;
    static constexpr double kGround = 480;
    static constexpr double kHeight = 200;
    static constexpr double kStartX = 125;
    static constexpr double kHyperTime = 1000;
    static constexpr double kAutoAttackDelay = 170;
    static constexpr double kSkillInvincibleMs = 1000;
    static constexpr double kHyperRefund = 0.2;
    static constexpr double kHpRecoverMs = 1000;
    static constexpr double kSecondDeathPoseMs = 1000;
    static constexpr double kJumpCounterMs = 100;
    static constexpr double kClearRunSpeed = 8;
    static constexpr const char* kHideoutScene = "scene.azitscene.azitscene";

    using HudEvent = HeroHudFeed::HudEvent;
    using HudListener = HeroHudFeed::HudListener;

    PlayerCharacter(ActorServices& services, HeroServices& hero, HeroInitTable table);
    ~PlayerCharacter() override;

    using Character::attack;
    using Character::initialize;
    using Character::setInit;

    // The hero class's construction: its defaults, then the hero base's. No
    // layer setter and no manager for a figure outside battle.
    virtual void initialize(layerSetter* layerSetterOrNone, BattleManagerPort* battleManager);

    void setPos(std::optional<double> x, std::optional<double> y);
    virtual void setInit(std::optional<int> stageId);
    void start();
    virtual void run();
    void stop() override;
    void setCondition(const conditionRecord& record) override;
    void setAttack(const std::string& actionName);
    virtual AttackOutcome attack();
    virtual bool skill(int n);
    virtual bool jump();
    // The level, or 0 when refused.
    virtual int hyper();
    bool hit(const combatResult& result) override;
    void die() override;
    void attacked(const combatResult& result) override;
    void gameCleared();
    void setInvincible();
    std::pair<double, double> getAttackDamage(const actionRow& row) override;
    void removeAll() override;
    void standMode();
    void runMode();
    void pause() override;
    void resume() override;
    const ConditionClass& getConditions() const { return *condition(); }

    // The one end callback of the image: runs at each completion until replaced or cleared.
    void setEndCallback(std::function<void()> callback) { endCallback_ = std::move(callback); }

    HeroState state() const { return state_; }
    // Enters a state without its actions (a test's or a benchmark's set-up; the figure's pose ends).
    void setState(HeroState next);
    const HeroMoves& moves() const { return moves_; }
    // Sets the counters without their actions (a test's set-up).
    void setMoves(const HeroMoves& moves) { moves_ = moves; }

    // The parts: HP, MP and hyper points with what the HUD hears, what the hero wears, and the figure outside battle.
    HeroHudFeed& hudFeed() { return hud_; }
    HeroDress& dress() { return dress_; }
    ScreenFigure& figure() { return figure_; }
    const ScreenFigure& figure() const { return figure_; }

    // What the HUD, the battle and tests read.
    const HeroInitTable& initTable() const { return initTable_; }
    int charNo() const { return charNo_; }
    const HeroDesign& design() const { return initTable_.design; }
    double autoAttackDelay() const { return autoAttackDelay_; }
    const HeroNodes& nodes() const { return nodes_; }

protected:
    HeroServices& heroServices() const { return hero_; }

    BattleManagerPort* manager_ = nullptr;
    HeroMoves moves_;
    double autoAttackDelay_ = kAutoAttackDelay;
    int maxJumpAble_ = kMaxJumpAble;
    double hyperTime_ = kHyperTime;
    // The final stats' skill values.
    double activeSkillNum1_ = 0, activeSkillNum2_ = 0, activeSkillNum3_ = 0;
    double charSkillNum1_ = 0, charSkillNum2_ = 0, hyperSkillNum_ = 0;
    HeroNodes nodes_;

    // Lands the hero (the position updater, when a fall reaches the ground line).
    void gotDown();
    // The condition values of a skill the hero sets on itself.
    virtual std::optional<conditionInfo> getConditionInfo(int) { return std::nullopt; }
    // Plays the pose of an action; false (and nothing changes) when the tables lack it.
    bool playPose(const std::string& action) override;

    // The hero base's construction from initTable.
    void buildHero(layerSetter* layerSetterOrNone);
    // The hyper's checks and the level-3 cut-in (the battle paused around
    // it), then `begin` with the level; returns the level or 0 when refused.
    int startHyper(const std::function<void(int)>& begin);
    // The common hyper: cost, backdrop, effect, end timer.
    void beginHyper(int levelNow);
    void endHyper();
    // Pose of the ongoing skill: hang in the air or go back to run when it ends.
    void playSkillPose(int n);
    void fall();
    void showHyperRecovery();
    void showHpIncreaseIcon();
    void clearEndCallback() { endCallback_ = nullptr; }
    // The pose of an action, or nothing when the tables lack it.
    const HeroPose* pose(const std::string& action) const;
    void playSound(const std::string& key) const override;
    std::string text(const char* korean, const char* english) const;

private:
    friend class ScreenFigure;
    friend class HeroHudFeed;
    friend class HeroDress;

    // EffectOwner.
    plat::Point effectOrigin() const override;
    attackInfo effectAttackInfo() override { return getAttackInfo(); }
    void fadeWithEnemies(const ColorFade& colour) override;
    double trapSlowPercent() const override { return activeSkillNum2_; }
    void effectEnded(const std::string&) override {}
    void recoverMp(double amount) override { hud_.increaseMp(amount); }
    // The berserk condition's heal.
    void increaseHp(double amount) override { hud_.increaseHp(amount); }

    void copyFinalStats();
    void recommendedPower(std::optional<int> stageId);
    void placeIcons();
    void armPoseEnd();
    void onPoseEnd();
    void finishHpRecoverTimer();
    void startHpRecoverTimer();

    HeroInitTable initTable_;
    HeroServices& hero_;
    HeroState state_ = HeroState::none;
    HeroHudFeed hud_{*this};
    HeroDress dress_{*this};
    ScreenFigure figure_{*this};
    layerSetter* givenLayers_ = nullptr;
    int charNo_ = 0;
    std::map<std::string, HeroPose> actions_;
    // The hero's own ground line and resting centre (a figure stands on its foot line).
    double ground_ = kGround, height_ = kHeight, center_ = kGround - kHeight / 2;
    int jumpAbleSave_ = 1;
    std::optional<double> hpRecover_;
    double expIncrease_ = 0;
    // Hit sparks and damage numbers; only in battle (with a layer setter).
    std::unique_ptr<hiteffect> hitEffect_;
    std::unique_ptr<damagetext> damageText_;
    std::function<void()> endCallback_;
    bool armed_ = false;
};

}  // namespace ov
