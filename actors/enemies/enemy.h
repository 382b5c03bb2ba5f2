#pragma once
// Enemy: the walking enemy, base of most kinds and of the charging bosses.
// It casts a ground shadow, rides the position updater (gravity, its ground
// line, landing and left-edge reports), walks left at its speed times the
// enemy speed multiple, is knocked back by pushing hits (slide, launch, one
// bounce, stiffness), and on death stops, plays its death, fades out while
// drifting with the ground and goes back to the pool.

#include <memory>
#include <string>
#include <string_view>

#include "actors/enemies/enemycharacter.h"
#include "platform/app/tween.h"

namespace ov {

// Where a walking enemy is: none while armed and not yet walking (a ghost
// still rising); the charging bosses also bounce and go back.
enum class EnemyState { none, run, hit, jump, stand, goBack, bouncing, aboutToDie, dead };
// How a knocked-back enemy moves: sliding on the ground or launched.
enum class HitState { none, groundHit, airHit };
// The names the game's design gives them (traces and messages).
std::string_view stateName(EnemyState state);
std::string_view stateName(HitState state);

class Enemy : public EnemyCharacter {
public:
    static constexpr double kReentryX = 1200;
    static constexpr double kBounceVelocity = -7;
    static constexpr double kStunImmunePush = 2;
    static constexpr double kAirPopX = 2, kAirPopY = -3;
    static constexpr double kFadeMs = 1000;
    static constexpr double kReleaseCheckMs = 1100, kReleaseDelayMs = 100;
    static constexpr int kSkillThatPushes = 12;
    static constexpr const char* kTweenTag = "enemy";

    using EnemyCharacter::EnemyCharacter;
    ~Enemy() override;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void setInit(std::optional<double> line) override;
    void show() override { run(); }
    virtual void run();
    bool hit(const combatResult& result) override;
    void die() override;
    virtual void gotDown();
    virtual void goneLeft();
    void dispose() override;
    void pause() override;
    void resume() override;
    double getSpeed() const { return moveSpeed() * speedMultiple(); }
    void setSpeedMultiple(std::optional<double> multiple) override;
    void setSpeed(double v) override;
    void refreshSpeed() override;
    void removeAll() override;

    // Moves the image (and puts the shadow back under it on the ground line).
    void placeAt(std::optional<double> x, std::optional<double> y);
    // The image's walk velocity in points per frame (the updater's record).
    double xVelocity() const;

    EnemyState state() const { return state_; }
    HitState hitState() const { return hitState_; }
    // Puts the enemy in a state without its entry's actions (a boss's or a test's set-up).
    void setState(EnemyState next) { state_ = next; }
    // Bounces left on landing (one after each knock into the air).
    int bounceCounter() const { return bounceCounter_; }
    const std::shared_ptr<plat::Sprite>& shadow() const { return shadow_obj_; }
    // The shadow's offset from the image, scaled with it.
    plat::Point shadowAdj() const { return shadowAdj_; }

protected:
    EnemyState state_ = EnemyState::none;
    int bounceCounter_ = 1;
    std::shared_ptr<plat::Sprite> shadow_obj_;

    // Walking again: no knock-back left.
    void enterRun() {
        state_ = EnemyState::run;
        hitState_ = HitState::none;
    }
    // The end of a dead walking enemy: fade, drift, then the release check.
    void fade();
    // True on the ground for the death rule (a deferred death counts its state before the pause).
    bool onGroundForDeath() const;

private:
    void placeShadow();
    void armStiffness(double ms);

    plat::Point shadowAdj_{0, 0};
    HitState hitState_ = HitState::none;
    EnemyState stateBeforeDeath_ = EnemyState::none;
    plat::TweenHandle fade_;
    plat::TimerHandle releaseCheck_, release_;
};

}  // namespace ov
