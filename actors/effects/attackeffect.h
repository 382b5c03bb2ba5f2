#pragma once
// attackEffect: a hero's pool of 15 effect sprites on one sheet. A sprite is
// taken, dressed for a named animation with a snapshot of the owner's attack
// record, placed next to the owner, shown after a delay, given a sensor body
// shaped for the animation, and handed back when its sequence has ended and
// lingered. The contact dispatch resolves hits from the sprite alone (the pool
// is each sprite's owner) and reports accepted hits back. The pool also owns
// the full-screen black backdrop of hyper attacks.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/contract/combat_records.h"
#include "battle/contract/contact_roles.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/playscenebase.h"
#include "platform/display/rect.h"
#include "platform/physics/body_def.h"
#include "platform/runtime/runtime.h"

namespace ov {

struct EffectAnimation {
    std::string name;  // the sequence to play
    bool screenBlend = false;
    double alpha = 1;
    double delayBefore = 0;
    std::optional<double> frame;  // linger on the last frame, ms; required to be shown
    bool noCancel = false;
    bool noPhysics = false;
    double physicsDelay = 0;
    std::optional<double> hueAngle;
};

struct EffectPoint {
    double x = 0, y = 0;
};

// A pool's sheet and per-animation tables; a subclass brings its own whole.
struct EffectTable {
    std::string imageSheet, imageSheetAtlas;
    std::vector<plat::SpriteSequence> sequence;
    bool flipX = false;
    std::map<std::string, EffectAnimation> animation;
    std::map<std::string, std::pair<double, double>> scale;
    std::map<std::string, std::vector<double>> physics;  // four corners around the sprite's centre
    std::map<std::string, EffectPoint> adjust;  // offset from the owner's position
};

// What a pool needs of its owner (a hero, or an enemy for an enemy pool).
class EffectOwner {
public:
    virtual ~EffectOwner() = default;
    virtual plat::Point effectOrigin() const = 0;
    // The record of the owner's current action row.
    virtual attackInfo effectAttackInfo() = 0;
    virtual void attacked(const combatResult& result) = 0;
    virtual void effectEnded(const std::string&) {}
    // A ranged shot that struck gives MP back.
    virtual void recoverMp(double) {}
};

struct ColorFade;

// What a hero's own pool asks of the hero besides: the poses and sounds of
// its shows, the tint of the hyper show and the slow its trap lays.
class HeroEffectOwner : public EffectOwner {
public:
    // MP given back by a ranged shot that struck (and a melee swing that connected).
    static constexpr double RECOVERMP = 2;

    // False (and nothing changes) when the hero's tables lack the pose.
    virtual bool playPose(const std::string& action) = 0;
    virtual void playSound(const std::string& key) const = 0;
    // The hero and the battle's enemies take the same tint.
    virtual void fadeWithEnemies(const ColorFade& colour) = 0;
    // The slow, in percent, of the skill-1 trap.
    virtual double trapSlowPercent() const = 0;
};

// One sprite of the group with its show state.
struct EffectSprite {
    std::shared_ptr<plat::Sprite> sprite;
    int tag = 0;  // 1-15 for pooled sprites, 0 for a subclass's extras
    bool onUse = false;
    attackInfo info;
    bool ifNoCancel = false;
    bool effectRemoved = false;
    bool isAttacked = false;  // ranged pools: the shot struck
    std::string aniName;
    // The show this state belongs to; timers of an older show do nothing.
    unsigned generation = 0;
    bool endArmed = false;
    plat::TimerHandle showTimer, bodyTimer, bodyOffTimer, lingerTimer, releaseTimer;
    plat::TimerHandle shotTimer;  // ranged pools: the start of a flight
    plat::TweenHandle tween;  // ranged pools: flight or blink
};

class attackEffect : public playscenebase,
                     public plat::NodeOwner,
                     public StrikeSource,
                     public TouchSource,
                     public std::enable_shared_from_this<attackEffect> {
public:
    static constexpr int kPoolSize = 15;
    static constexpr double kBackdropAlpha = 0.7;
    static constexpr const char* kCollisionType = "attackEffect";

    attackEffect(GameContext& context, EffectTable table);
    ~attackEffect() override;

    // Without a layer setter (a figure outside battle) everything stays in the pool's group.
    virtual void initialize(layerSetter* layers, EffectOwner& owner);
    void pause() override;
    void resume() override;
    void setCtype(const std::string& category);
    // Sets flipX and changes the sign of every offset's x (each call).
    void setFlip(bool flag);
    EffectSprite& getEffect();
    void setEff(EffectSprite& effect, const std::string& aniName);
    void showEff(EffectSprite& effect, const std::string& aniName, double x, double y, double delay);
    // The common show; `level` is the hyper level (subclasses use it).
    virtual EffectSprite* showAttackEffect(const std::string& aniName, int level = 0);
    void showBlackBg();
    virtual void hideBlackBg();
    // An accepted hit of one sprite: the owner gains its hyper points.
    virtual void strikeAccepted(const combatResult& result, EffectSprite& effect);
    // Removes a sprite early: no effectEnded, free again 1 ms later.
    virtual void disappear(EffectSprite& effect);
    void cancelEffect();
    void removeAll() override;

    // The contact dispatch's side.
    attackInfo getAttackInfo(const plat::DisplayObject& sprite) override;
    std::optional<conditionInfo> getConditionInfo(int skillId) override;
    void attacked(const combatResult& result, const plat::DisplayObject& sprite) override;
    // An enemy's pool (its sprites of category ENEMYATTACK) hurts the hero by
    // touch once it is set alive, with the record each blow took when shown.
    bool alive() const override { return isAlive_; }
    void setAlive(bool on) { isAlive_ = on; }
    attackInfo getAttackInfo(const AttackKey& key) override;
    enemyInfo getInfo() override;

    // Nothing for a node that is not one of the group's sprites.
    EffectSprite* find(const plat::DisplayObject& sprite);
    const std::vector<std::unique_ptr<EffectSprite>>& sprites() const { return sprites_; }
    const std::shared_ptr<plat::Rect>& blackBg() const { return blackBg_; }
    const EffectTable& table() const { return table_; }
    EffectOwner* owner() const { return owner_; }
    int inUseCount() const;

protected:
    // A subclass's extra sprite: in the group, never handed out.
    EffectSprite& addExtra(const std::string& sequence);
    void placeIn(const std::shared_ptr<plat::DisplayObject>& node, const std::string& layer);
    // A named pool timer that runs only while the pool exists.
    plat::TimerHandle later(const std::string& name, double ms, plat::Callback fn, int iterations = 1);
    void giveBody(EffectSprite& effect, const std::vector<double>& polygon);
    void removeBody(EffectSprite& effect);
    const EffectAnimation& entry(const std::string& aniName) const;
    void cancelShow(EffectSprite& effect);
    // A tween the pool owns: cancelled with it, paused and resumed by the ranged pools.
    plat::TweenHandle tweenOf(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params);
    std::vector<plat::TweenHandle> tweens_;

    plat::Runtime& runtime_;
    EffectTable table_;
    layerSetter* layers_ = nullptr;

private:
    // Kept for every body a strike gives: its corners are refilled, not made anew.
    plat::BodyDef bodyDef_;

    EffectSprite& makeSprite(int tag, const std::string& sequence);
    void startShow(EffectSprite& effect, unsigned generation);
    void sequenceEnded(EffectSprite& effect);
    void release(EffectSprite& effect);

    EffectOwner* owner_ = nullptr;
    std::vector<std::unique_ptr<EffectSprite>> sprites_;  // the 15 pooled ones first, then extras
    std::shared_ptr<plat::Rect> blackBg_;
    bool isAlive_ = false;
};

}  // namespace ov
