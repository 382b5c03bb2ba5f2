/*
 * Runs the mirror boss as a chain in which the end of each timer, move or animation starts the
 * next step. After the mirror's callback it emerges, moves to the home position, then repeats
 * wait, dash, eight swings and dash back until it dies. Image and shadow move by paired tweens, so
 * both are replaced or cancelled together. The alive flag gates attacks and hits: arming clears
 * it, and it is set once the emergence has finished. Death leads through two animations and a fade
 * to dispose.
 */
#include "actors/bosses/enemyberserker.h"

#include "actors/effects/effectregistry.h"
#include "platform/app/error.h"

namespace ov {

EnemyBerserker::~EnemyBerserker() = default;

void EnemyBerserker::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    // The height is overridden in a copy, so the caller's record stays unchanged.
    plat::Json tall = enemyRecord;
    tall["height"] = kHeight;
    EnemyCharacter::initialize(layerSetter, tall, skinEntry);
    shadow_.build(*this);
    shadow_.setVisible(false);

    mirror_ = std::make_shared<Mirror>(context(), enemyServices().manager);
    mirror_->initialize();
    layerSetter.setObj(mirror_->display_obj(), "background_1");
    removes.push_back(mirror_);

    const plat::Json* module = plat::field(skinEntry.raw, "attackEffect");
    plat::check(module && module->is_string(), "enemy skin " + skinEntry.name + ": attackEffect is missing");
    attackEffectPool_ = makeAttackEffect(module->get<std::string>(), context());
    attackEffectPool_->initialize(&layerSetter, *this);
    attackEffectPool_->setCtype("ENEMYATTACK");
    attackEffectPool_->setFlip(false);
    attackEffectPool_->setAlive(true);
    removes.push_back(attackEffectPool_);
}

// The base call comes first because arming makes an actor alive; setAlive(false) then holds until
// emerge's timer fires. Cancelling the old fade and moves keeps a previous life's tweens off the
// rearmed image.
void EnemyBerserker::setInit(std::optional<double> line) {
    EnemyCharacter::setInit(line);
    endMoves();
    services().app.tweens().cancel(fade_);
    image()->setPosition(std::nullopt, restingY());
    shadow_.placeUnder(image()->getPosition().x, groundLine());
    shadow_.setVisible(true);
    setColor({0, 0, 100});
    setAlive(false);
    swing_ = 0;
}

void EnemyBerserker::show() {
    std::weak_ptr<Character> weak = weak_from_this();
    mirror_->show([this, weak] {
        if (weak.lock()) emerge();
    });
}

void EnemyBerserker::emerge() {
    // With the face at x 850 the image starts at 705, then runs to kHomeX, 850.
    image()->setPosition(mirror_->face()->getPosition().x - kEmergeOffset, std::nullopt);
    shadow_.placeUnder(image()->getPosition().x, groundLine());
    std();
    setColor({0, kGreyLevel, kEmergeMs});
    startTimer("showTimer", kEmergeMs, [this] {
        setAlive(true);
        run();
        transitionTo(kHomeX, kMoveMs, [this] { wait(); });
    });
}

void EnemyBerserker::transitionTo(double x, double ms, std::function<void()> completion) {
    endMoves();
    plat::TweenService& tweens = services().app.tweens();
    plat::TweenParams params;
    params.values[plat::TweenProperty::X] = x;
    params.time = ms;
    params.tag = kTweenTag;
    params.onComplete = std::move(completion);
    move_ = tweens.to(scope(), image()->display_obj(), std::move(params));
    shadowMove_ = shadow_.slideUnder(tweens, x, ms, kTweenTag);
}

void EnemyBerserker::endMoves() {
    plat::TweenService& tweens = services().app.tweens();
    tweens.cancel(move_);
    tweens.cancel(shadowMove_);
}

// Drops the end callback before switching, so a swing left unfinished cannot continue the combo
// from another animation. swingAt calls playAction directly because it installs its own callback.
void EnemyBerserker::play(const char* action) {
    image()->setFuncOnEnd(nullptr);
    playAction(action);
}

void EnemyBerserker::run() { play("run"); }
void EnemyBerserker::lumo() { play("lumo"); }
void EnemyBerserker::std() { play("std"); }

void EnemyBerserker::wait() {
    std();
    swing_ = 0;
    startTimer("waitTimer", kWaitMs, [this] {
        lumo();
        moveFront();
    });
}

void EnemyBerserker::moveFront() {
    transitionTo(kStrikeX, kMoveMs, [this] { attack(AttackKey::none()); });
}

void EnemyBerserker::moveBack() {
    lumo();
    swing_ = 0;
    transitionTo(kHomeX, kMoveMs, [this] { wait(); });
}

void EnemyBerserker::attack(const AttackKey& key) {
    // The base handles the key first, since the blows read their attack record later through
    // effectAttackInfo.
    EnemyCharacter::attack(key);
    if (!alive()) return;
    if (key.body) {
        // A touch starts the combo where the berserker stands: the pending wait
        // and move give way, so one wait timer follows the combo's dash back.
        timers["waitTimer"].cancel();
        endMoves();
    }
    swingAt(1);
}

void EnemyBerserker::swingAt(int k) {
    if (!alive()) return;
    swing_ = k;
    // Four animations serve eight swings: k = 4 gives atk4, k = 5 gives atk1 again, k = 8 gives
    // atk4.
    const std::string action = "atk" + std::to_string((k - 1) % 4 + 1);
    playAction(action);
    attackEffectPool_->showAttackEffect(action);
    std::weak_ptr<Character> weak = weak_from_this();
    // Both branches replace or clear this very callback while it runs, so no capture may be read
    // after swingAt or moveBack returns.
    image()->setFuncOnEnd([this, weak, k] {
        if (!weak.lock()) return;
        if (k < kSwings) {
            swingAt(k + 1);
        } else {
            moveBack();
        }
    });
}

bool EnemyBerserker::hit(const combatResult& result) {
    // A hit before the emergence ends or after death changes nothing, yet still returns true.
    if (!alive()) return true;
    if (baseHit(result)) die();
    return true;
}

void EnemyBerserker::die() {
    EnemyCharacter::die();
    endMoves();
    swing_ = 0;
    // Going through play also clears a running swing's callback, which at swing 8 would otherwise
    // call moveBack on a dead boss.
    play("die");
    std::weak_ptr<Character> weak = weak_from_this();
    startTimer("dieTimer", kDieMs, [this, weak] {
        playAction("die2");
        image()->setFuncOnEnd([weak] {
            auto keep = weak.lock();
            if (!keep) return;
            // Clearing the callback ends this closure: go on through the kept owner.
            auto* self = static_cast<EnemyBerserker*>(keep.get());
            self->image()->setFuncOnEnd(nullptr);
            self->fadeOut(keep);
        });
    });
}

void EnemyBerserker::fadeOut(const std::shared_ptr<Character>& keep) {
    shadow_.setVisible(false);
    std::weak_ptr<Character> weak = keep;
    plat::TweenParams params;
    params.values[plat::TweenProperty::Alpha] = 0;
    params.time = kFadeMs;
    params.tag = kTweenTag;
    // Faded out, it goes back to the pool like every other dead enemy.
    params.onComplete = [this, weak] {
        // Dispose only if the actor is still in use and dead, so a fade ending late leaves a
        // released or revived one alone.
        if (weak.lock() && inUse() && !alive()) dispose();
    };
    fade_ = services().app.tweens().to(scope(), image()->display_obj(), std::move(params));
}

void EnemyBerserker::dispose() {
    EnemyCharacter::dispose();
    endMoves();
    services().app.tweens().cancel(fade_);
    shadow_.setVisible(false);
    mirror_->reset();
}

void EnemyBerserker::removeAll() {
    // The mirror is null until initialize has run, hence the check.
    if (mirror_) mirror_->reset();
    EnemyCharacter::removeAll();
}

}  // namespace ov
