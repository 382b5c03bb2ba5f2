/*
 * Runs a boss through a timed round: stand, dust, dash, return. waitAndAttack() starts the timers
 * of the stand, goAttack() those of the dust and the dash, and toOrigin() turns the boss towards
 * INITPOS, where a trigger calls waitAndAttack() again. Two states run side by side: remyState_
 * holds the step of the round and decides how hit() treats a blow, while state_ is the one shared
 * with the base classes.
 */
#include "actors/bosses/remyboss.h"

#include <cmath>

#include "actors/bosses/summonminion.h"

namespace ov {

namespace {

// Steps of the scheduled "1 ms later": the next frame.
constexpr double kNextFrameMs = 1;

}  // namespace

RemyBoss::RemyBoss(ActorServices& services, EnemyServices& enemy)
    : Toffee(services, enemy),
      shake_(services.app, {{{0, -10}, {0, 0}, {5, 0}}}) {}

std::string_view stateName(RemyBossState state) {
    // The names are indexed by the enum's value, so their order must match RemyBossState.
    static constexpr std::string_view names[] = {"init", "stand", "attack", "toOrigin"};
    return names[static_cast<int>(state)];
}

void RemyBoss::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    Toffee::initialize(layerSetter, enemyRecord, skinEntry);
    summonEnemy_ = summonColumn(enemyRecord, "summonEnemy1");
    dust_ = makeBossEffect(*this, "dust", "enemy_back");
}

void RemyBoss::baseAttack() {
    INITPOS = kInitPos;
    remyState_ = RemyBossState::init;
    triggered_ = false;
    show();
}

void RemyBoss::show() {
    run(std::nullopt);
    startTimer("triggerTimer", kNextFrameMs,
               [this] { image()->mover().setTrigger(INITPOS, [this] { waitAndAttack(); }); });
}

void RemyBoss::run(std::optional<double> speed) {
    // The sign is stored with the speed. After a return to the right it is negative, and the
    // absolute value turns the next dash left again.
    Character::setSpeed(speed ? *speed : std::abs(moveSpeed()));
    Toffee::run();
}

void RemyBoss::stand() {
    remyState_ = RemyBossState::stand;
    state_ = EnemyState::stand;
    image()->mover().setVelocity(XVelocity::of(0), 0);
    playAction("std");
}

void RemyBoss::waitAndAttack() {
    stand();
    image()->mover().removeTrigger();
    triggered_ = false;
    // A count of 0 repeats until cancelled. Shakes start at 2000 and 4000 ms; the second would
    // last until 4500 ms, so runTimer has to cut it short at 4300 ms.
    startTimer(
        "shrinkTimer", kShakeEveryMs, [this] { shrink(); }, 0);
    startTimer("fireballTimer", kFireballMs, [this] { summonFireBall(); });
    startTimer("runTimer", kRunMs, [this] {
        timers["shrinkTimer"].cancel();
        stopShrink(image()->getPosition());
        goAttack();
    });
}

void RemyBoss::shrink() {
    // The position is taken before the shake moves the image, so that stopShrink() can bring it
    // back to the same spot.
    const plat::Point at = image()->getPosition();
    shake_.start(image(), at);
    startTimer("stopShrinkTimer", kShakeMs, [this, at] { stopShrink(at); });
}

void RemyBoss::stopShrink(plat::Point at) {
    shake_.stop();
    plat::TweenParams params;
    params.values[plat::TweenProperty::X] = at.x;
    params.values[plat::TweenProperty::Y] = at.y;
    params.time = ShakeLoop::kStepMs;
    params.tag = kTweenTag;
    // An earlier settling tween must go first, or two tweens would pull at the same x and y.
    services().app.tweens().cancel(settle_);
    settle_ = services().app.tweens().to(scope(), image()->display_obj(), params);
    // When runTimer ends a shake early, this timer is still pending and would later pull the boss
    // back to the old spot.
    timers["stopShrinkTimer"].cancel();
}

void RemyBoss::summonFireBall() { summonMinion(*this, summonEnemy_, kFireballGround); }

void RemyBoss::goAttack() {
    // remyState_ stays at stand until the dust is over, so a hit during that second still gives no
    // knock-back.
    state_ = EnemyState::run;
    startTimer("dustTimer", kNextFrameMs, [this] { dust_.showAt(image()->getPosition()); });
    startTimer("attackTimer", kDustMs, [this] {
        remyState_ = RemyBossState::attack;
        run(std::nullopt);
        dust_.image->pause();
        dust_.hide();
        startTimer("returnTimer", kDashMs, [this] {
            // This must come before toOrigin(), whose triggerTimer it would otherwise cancel.
            cancelTimers();
            toOrigin();
            remyState_ = RemyBossState::toOrigin;
        });
    });
}

void RemyBoss::goneLeft() {
    if (triggered_) {
        // The jump from the left edge to x 1200 passes INITPOS at 850, so the trigger comes off
        // first and is armed again a frame later.
        image()->mover().removeTrigger();
        placeAt(kWrapX, std::nullopt);
        startTimer("rearmTimer", kNextFrameMs, [this] { armReturnTrigger(); });
        return;
    }
    placeAt(kWrapX, std::nullopt);
}

void RemyBoss::toOrigin() {
    // From x 900 the boss runs left to 850; from x 300 the negated speed takes it right.
    if (INITPOS < image()->getPosition().x) {
        run(std::nullopt);
    } else {
        run(-moveSpeed());
    }
    startTimer("triggerTimer", kNextFrameMs, [this] {
        armReturnTrigger();
        triggered_ = true;
    });
}

void RemyBoss::armReturnTrigger() {
    image()->mover().setTrigger(INITPOS, [this] {
        waitAndAttack();
        triggered_ = false;
    });
}

bool RemyBoss::hit(const combatResult& result) {
    if (remyState_ == RemyBossState::stand || remyState_ == RemyBossState::toOrigin) {
        if (state_ == EnemyState::dead) return true;
        const bool dead = baseHit(result);
        image()->effects().setWhite();
        if (dead) die();
        return true;
    }
    return Toffee::hit(result);
}

void RemyBoss::die() {
    Toffee::die();
    dust_.hide();
    shake_.stop();
    // A settling tween left running would go on moving the dead boss.
    services().app.tweens().cancel(settle_);
}

void RemyBoss::dispose() {
    Toffee::dispose();
    dust_.hide();
    shake_.stop();
}

}  // namespace ov
