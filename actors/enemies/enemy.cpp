/*
 * Moves a pooled enemy through its states, driven by hits, by the mover's landing and left-edge
 * reports and by timers. The shadow is built once in initialize; setInit re-arms the object for
 * each appearance, and show starts the walk. A hit slides, launches or only stiffens the enemy,
 * and the stiffness timer or gotDown brings it back to run. Death goes through die, fade and two
 * delays to dispose, an airborne body first waiting for its landing in gotDown.
 */
#include "actors/enemies/enemy.h"

namespace ov {

std::string_view stateName(EnemyState state) {
    static constexpr std::string_view names[] = {"",       "run",      "hit",        "jump", "stand",
                                                 "goBack", "bouncing", "aboutToDie", "dead"};
    // The enum value is the index, so the names must stay in the order of the enum.
    return names[static_cast<int>(state)];
}

std::string_view stateName(HitState state) {
    static constexpr std::string_view names[] = {"", "groundHit", "airHit"};
    return names[static_cast<int>(state)];
}

Enemy::~Enemy() = default;

void Enemy::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    EnemyCharacter::initialize(layerSetter, enemyRecord, skinEntry);
    shadowAdj_ = {skinEntry.shadowAdj.x * profile().recordScale, skinEntry.shadowAdj.y * profile().recordScale};
    shadow_obj_ = newImage("shadow");
    shadow_obj_->setScale(skinEntry.shadowScale.x * profile().recordScale,
                          skinEntry.shadowScale.y * profile().recordScale);
    placeShadow();
    placeInLayer(shadow_obj_, "shadow");
    // Horizontal only: the shadow stays on the ground while the body jumps or falls.
    image()->setMoveWith(shadow_obj_, false);
}

void Enemy::placeShadow() {
    if (!shadow_obj_) return;
    // x follows the image but y comes from the ground line, which keeps the shadow down when the
    // image is placed in the air.
    shadow_obj_->setPosition(image()->getPosition().x + shadowAdj_.x, groundLine() + shadowAdj_.y);
}

void Enemy::placeAt(std::optional<double> x, std::optional<double> y) {
    image()->setPosition(x, y);
    placeShadow();
}

void Enemy::setInit(std::optional<double> line) {
    EnemyCharacter::setInit(line);
    state_ = EnemyState::none;
    hitState_ = HitState::none;
    stateBeforeDeath_ = EnemyState::none;
    // The object is reused, so a release still pending from its last death would otherwise dispose
    // of the new appearance.
    releaseCheck_.cancel();
    release_.cancel();
    plat::TweenService& tweens = services().app.tweens();
    tweens.cancel(fade_);
    // The updater's callbacks hold the enemy weakly: they neither keep it alive nor touch it once
    // it is gone.
    std::weak_ptr<Character> weak = weak_from_this();
    image()->mover().addUpdater(
        restingY(),
        [weak] {
            if (auto self = std::static_pointer_cast<Enemy>(weak.lock())) self->gotDown();
        },
        [weak] {
            if (auto self = std::static_pointer_cast<Enemy>(weak.lock())) self->goneLeft();
        });
    placeShadow();
    shadow_obj_->setVisible(true);
    // The last fade may have left the image transparent.
    image()->setAlpha(1);
}

void Enemy::run() {
    enterRun();
    playAction("run");
    image()->setRandomFrame();
    image()->mover().setVelocity(XVelocity::of(-getSpeed()), 0);
    bounceCounter_ = 1;
}

void Enemy::armStiffness(double ms) {
    startTimer("stiffTimer", ms, [this] {
        if (state_ != EnemyState::dead) run();
    });
}

bool Enemy::hit(const combatResult& given) {
    // In the other states (none, goBack, bouncing, aboutToDie, dead) the hit still counts as
    // landed but costs no HP.
    if (state_ != EnemyState::run && state_ != EnemyState::hit && state_ != EnemyState::jump &&
        state_ != EnemyState::stand)
        return true;
    // A stiffness left from an earlier hit would start the walk in the middle of the new
    // knock-back.
    timers["stiffTimer"].cancel();
    combatResult result = given;
    const bool dead = baseHit(result);
    const bool pushes = result.resultX > 0 || result.resultY > 0 || result.skillId == kSkillThatPushes;
    if (pushes) playAction("hit");
    if (dead) {
        // A death during a pause waits for resume. The state before it is kept because
        // onGroundForDeath needs it then. Either way a killing blow returns before its knock-back
        // is applied.
        if (isPause()) {
            stateBeforeDeath_ = state_;
            state_ = EnemyState::aboutToDie;
        } else {
            die();
        }
        return true;
    }
    // Positive x points right, against the walk. A pull of -5 on a stun-immune enemy thus becomes
    // a slide of 2 to the right, though without the hit action, as the push was judged before this
    // change.
    if (stats().isStunImmune && result.resultX < 0) result.resultX = kStunImmunePush;
    if (result.resultY == 0) {
        if (hitState_ == HitState::groundHit || state_ == EnemyState::run) {
            // Without a push the state and velocity stay as they are; only the timer starts, and
            // its end calls run.
            if (result.resultX <= 0 && result.skillId != kSkillThatPushes) {
                armStiffness(result.resultStiff);
            } else {
                image()->mover().setVelocity(XVelocity::of(result.resultX), 0);
                armStiffness(result.resultStiff);
                state_ = EnemyState::hit;
                hitState_ = HitState::groundHit;
            }
        } else if (hitState_ == HitState::airHit || state_ == EnemyState::jump) {
            state_ = EnemyState::hit;
            hitState_ = HitState::airHit;
            // Already in the air, the enemy gets a fixed small pop (2, -3) in place of the hit's
            // own push; only the pushing skill keeps its x.
            image()->mover().setVelocity(XVelocity::of(result.skillId == kSkillThatPushes ? result.resultX : kAirPopX),
                                         kAirPopY);
        }
        return true;
    }
    // Upward is negative y, so a resultY of 8 launches at -8. No stiffness is armed here: landing
    // ends the flight.
    image()->mover().setVelocity(XVelocity::of(result.resultX), -result.resultY);
    state_ = EnemyState::hit;
    hitState_ = HitState::airHit;
    return true;
}

bool Enemy::onGroundForDeath() const {
    const EnemyState was = state_ == EnemyState::aboutToDie ? stateBeforeDeath_ : state_;
    return was == EnemyState::run || was == EnemyState::goBack || was == EnemyState::stand ||
           hitState_ == HitState::groundHit;
}

void Enemy::die() {
    // Must be read before state_ becomes dead below. An enemy killed while sliding counts as
    // grounded, one killed in a jump does not.
    const bool grounded = onGroundForDeath();
    EnemyCharacter::die();
    playAction("die");
    shadow_obj_->setVisible(false);
    if (grounded) {
        // On the ground there is no landing to wait for, so the end of the death animation starts
        // the fade. An airborne body keeps its updater and falls until gotDown.
        image()->mover().pauseUpdater();
        std::weak_ptr<Character> weak = weak_from_this();
        image()->setFuncOnEnd([weak] {
            if (auto self = std::static_pointer_cast<Enemy>(weak.lock())) self->fade();
        });
    }
    state_ = EnemyState::dead;
}

void Enemy::gotDown() {
    if (state_ == EnemyState::hit) {
        // run sets the counter to 1: the first landing bounces at -7 with x kept, the second walks
        // again.
        if (bounceCounter_ > 0) {
            --bounceCounter_;
            image()->mover().setVelocity(XVelocity::keep(), kBounceVelocity);
        } else {
            run();
        }
    } else if (state_ == EnemyState::dead) {
        // The body may land before or after its death animation ends; the fade waits for whichever
        // comes last.
        if (image()->getIsPlaying()) {
            image()->mover().pauseUpdater();
            std::weak_ptr<Character> weak = weak_from_this();
            image()->setFuncOnEnd([weak] {
                if (auto self = std::static_pointer_cast<Enemy>(weak.lock())) self->fade();
            });
        } else {
            fade();
        }
    }
}

void Enemy::fade() {
    std::weak_ptr<Character> weak = weak_from_this();
    releaseCheck_.cancel();
    // The fade takes 1000 ms, the check comes at 1100 and dispose at 1200. The check drops the
    // release if the enemy has left the stage or is no longer dead.
    releaseCheck_ = services().app.performWithDelay(scope(), kReleaseCheckMs, [this, weak](const plat::TimerEvent&) {
        if (!weak.lock() || !inUse() || state_ != EnemyState::dead) return;
        release_ = services().app.performWithDelay(scope(), kReleaseDelayMs, [this, weak](const plat::TimerEvent&) {
            if (weak.lock()) dispose();
        });
    });
    plat::TweenParams params;
    params.values[plat::TweenProperty::Alpha] = 0;
    params.time = kFadeMs;
    params.tag = kTweenTag;
    fade_ = image()->transitionTo(params);
    image()->mover().setVelocity(XVelocity::bgSpeed(), 0);
    // A grounded death paused the updater, and without it the body would not drift.
    image()->mover().resumeUpdater();
    image()->setFuncOnEnd(nullptr);
}

void Enemy::goneLeft() {
    if (stats().isBoss || role().comeback) {
        // Only x is given; the enemy comes back in from the right instead of returning to the
        // pool.
        placeAt(kReentryX, std::nullopt);
        return;
    }
    dispose();
}

void Enemy::dispose() {
    EnemyCharacter::dispose();
    // Only this enemy's fade: the tag is shared by every walking enemy.
    services().app.tweens().cancel(fade_);
    releaseCheck_.cancel();
    release_.cancel();
    image()->hide();
    // Ends the landing and left-edge reports until setInit adds the updater again.
    image()->mover().removeUpdater();
    shadow_obj_->setVisible(false);
    placeAt(kParkedAt, kParkedAt);
    // placeAt has just put the shadow back on the ground line, so it needs parking separately.
    shadow_obj_->setPosition(kParkedAt, kParkedAt);
}

void Enemy::pause() {
    EnemyCharacter::pause();
    services().app.tweens().pause(fade_);
}

void Enemy::resume() {
    EnemyCharacter::resume();
    services().app.tweens().resume(fade_);
    // Carries out the death that hit put off during the pause.
    if (state_ == EnemyState::aboutToDie) die();
}

void Enemy::setSpeedMultiple(std::optional<double> multiple) {
    EnemyCharacter::setSpeedMultiple(multiple);
    refreshSpeed();
}

void Enemy::setSpeed(double v) {
    Character::setSpeed(v);
    refreshSpeed();
}

void Enemy::refreshSpeed() {
    // Knock-back states are left out, so a speed change does not cut a slide or flight short; the
    // next run picks it up.
    if (state_ == EnemyState::run) {
        image()->mover().setVelocity(XVelocity::of(-getSpeed()), 0);
    } else if (state_ == EnemyState::dead) {
        image()->mover().setVelocity(XVelocity::bgSpeed(), 0);
    }
}

double Enemy::xVelocity() const { return image()->obj()->updater().xVelocity; }

void Enemy::removeAll() {
    // The updater goes first, while the image still exists.
    if (image()) image()->mover().removeUpdater();
    shadow_obj_.reset();
    EnemyCharacter::removeAll();
}

}  // namespace ov
