/*
 * Runs the boss as a chain of timers: show starts the slide, its completion calls wait, wait arms
 * action, and action summons and arms wait again. Each action also starts a shake with a timer of
 * its own. Beside this chain, state_ records whether the boss lives, waits to die or is dead; hit,
 * resume and die move it on, and setInit resets it for the next appearance.
 */
#include "actors/bosses/toffeboss.h"

#include "actors/bosses/summonminion.h"

namespace ov {

// One round of the three offsets takes 3 x 25 = 75 ms. shake_ keeps a reference to services.app,
// so the app must outlive the boss.
ToffeBoss::ToffeBoss(ActorServices& services, EnemyServices& enemy)
    : EnemyCharacter(services, enemy),
      shake_(services.app, {{{5, 10}, {-5, 0}, {-5, 10}}}) {}

void ToffeBoss::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    EnemyCharacter::initialize(layerSetter, enemyRecord, skinEntry);
    summonEnemy_ = summonColumn(enemyRecord, "summonEnemy1");
    missieEnemey_ = summonColumn(enemyRecord, "summonEnemy2");
    shadow_.build(*this);
    shadow_.setVisible(false);
}

void ToffeBoss::setInit(std::optional<double> line) {
    EnemyCharacter::setInit(line);
    endTweens();
    state_ = ToffeBossState::none;
    // stopShrink returns the image to this y, because a shake can stop at an offset 10 points away
    // from it.
    writableProfile().center = restingY();
    shadow_.placeUnder(image()->getPosition().x, groundLine());
    shadow_.setVisible(true);
}

void ToffeBoss::show() {
    summonCount_ = 0;
    playAction("run");
    plat::TweenParams params;
    params.values[plat::TweenProperty::X] = kStandX;
    params.time = kSlideMs;
    params.tag = kTweenTag;
    params.onComplete = [this] { wait(); };
    plat::TweenService& tweens = services().app.tweens();
    slide_ = tweens.to(scope(), image()->display_obj(), std::move(params));
    // Same target and duration as the image's slide, so the shadow stays under the boss.
    shadowSlide_ = shadow_.slideUnder(tweens, kStandX, kSlideMs, kTweenTag);
}

void ToffeBoss::wait() {
    startTimer("actionTimer", kWaitMs, [this] { action(); });
}

void ToffeBoss::action() {
    ++summonCount_;
    // Counts 1 and 2 bring minions and 3 the missile, then 4 and 5 minions again; show restarts
    // the count.
    if (summonCount_ % 3 == 0) {
        summonMissile();
    } else {
        summon();
    }
}

void ToffeBoss::shrink() {
    playAction("summon");
    shake_.start(image(), image()->getPosition());
    startTimer("stopShrinkTimer", kShakeMs, [this] { stopShrink(); });
}

void ToffeBoss::stopShrink() {
    playAction("run");
    shake_.stop();
    image()->setPosition(std::nullopt, profile().center);
}

void ToffeBoss::summon() {
    shrink();
    // Rolled once per wave. Even 15 minions take 15 x 200 = 3000 ms, so the wave is over before
    // waitTimer fires at 4000 ms.
    const int n = services().random.range(kMinMinions, kMaxMinions);
    startTimer(
        "spawnTimer", kSpawnEveryMs,
        [this] { summonMinion(*this, summonEnemy_, services().random.range(kMinGround, kMaxGround)); }, n);
    startTimer("waitTimer", kActionMs, [this] { wait(); });
}

void ToffeBoss::summonMissile() {
    shrink();
    summonMinion(*this, missieEnemey_, services().random.range(kMinGround, kMaxGround));
    startTimer("waitTimer", kActionMs, [this] { wait(); });
}

bool ToffeBoss::hit(const combatResult& result) {
    // Once death is decided, further hits are swallowed, so a held death is not started a second
    // time.
    if (state_ == ToffeBossState::dead || state_ == ToffeBossState::aboutToDie) return true;
    if (!baseHit(result)) return true;
    if (isPause()) {
        state_ = ToffeBossState::aboutToDie;
    } else {
        die();
    }
    return true;
}

void ToffeBoss::resume() {
    // The base resumes first, so that a held death starts on a boss that is running again.
    EnemyCharacter::resume();
    if (state_ == ToffeBossState::aboutToDie) die();
}

void ToffeBoss::die() {
    EnemyCharacter::die();
    endTweens();
    playAction("die");
    shadow_.setVisible(false);
    state_ = ToffeBossState::dead;
    setAlive(false);
    // The callback is stored in the boss's own image; a strong pointer there could form a cycle
    // that keeps the boss alive.
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([weak] {
        auto self = std::static_pointer_cast<ToffeBoss>(weak.lock());
        if (!self) return;
        self->image()->setFuncOnEnd(nullptr);
        self->dispose();
        self->image()->hide();
        self->shadow_.setVisible(false);
    });
}

void ToffeBoss::dispose() {
    EnemyCharacter::dispose();
    endTweens();
    shadow_.setVisible(false);
}

// setInit calls this even before the first show, when neither slide has been started.
void ToffeBoss::endTweens() {
    shake_.stop();
    plat::TweenService& tweens = services().app.tweens();
    tweens.cancel(slide_);
    tweens.cancel(shadowSlide_);
}

}  // namespace ov
