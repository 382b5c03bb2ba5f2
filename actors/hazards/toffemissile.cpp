/*
 * Adds a flickering glow and an explosion to the fireball. Arming shows the glow and starts an
 * endless tween on it; touching, dying, release and removal all stop that tween. Asking for the
 * attack data is what sets off the explosion, and from then on a flag blocks further hits until
 * the missile is armed again.
 */
#include "actors/hazards/toffemissile.h"

namespace ov {

namespace {

// One tween over a whole flicker drives the glow's alpha down and up again,
// so the endless flicker makes no new tween per cycle.
class FlickerPhase : public plat::Tweenable {
public:
    explicit FlickerPhase(std::weak_ptr<plat::Sprite> glow) : glow_(std::move(glow)) {}

    double tweenGet(plat::TweenProperty) const override { return phase_; }
    void tweenSet(plat::TweenProperty, double value) override {
        phase_ = value;
        auto glow = glow_.lock();
        if (!glow) return;
        const double dim = ToffeMissile::kDimMs, span = 1 - ToffeMissile::kDimAlpha;
        // The phase runs from 0 to 40 ms. At 15 the glow is halfway down, 1 - 0.6 * 15 / 30 = 0.7;
        // at 30 it is 0.4; at 35 it is halfway back up, again 0.7.
        const double alpha = value <= dim ? 1 - span * value / dim
                                          : ToffeMissile::kDimAlpha + span * (value - dim) / ToffeMissile::kBrightenMs;
        glow->setAlpha(alpha);
    }

private:
    // Weak, so a running tween does not keep a removed glow alive.
    std::weak_ptr<plat::Sprite> glow_;
    double phase_ = 0;
};

}  // namespace

ToffeMissile::~ToffeMissile() = default;

// The base call must come first, because it creates others_, from which the glow is made.
void ToffeMissile::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    Fireball::initialize(layerSetter, enemyRecord, skinEntry);
    eff_ = others_->newImage(kGlowFrame);
    eff_->setBlendMode(plat::BlendMode::Screen);
    eff_->setVisible(false);
    placeInLayer(eff_, "enemy_hitEffect");
    image()->setMoveWith(eff_, false);
    flickerPhase_ = std::make_shared<FlickerPhase>(eff_);
}

void ToffeMissile::setInit(std::optional<double> line) {
    Fireball::setInit(line);
    exploding_ = false;
    // Undoes the hide at the end of an earlier explosion.
    image()->show();
    const auto at = image()->getPosition();
    eff_->setPosition(at.x + kGlowOffsetX, at.y + kGlowOffsetY);
    eff_->setVisible(true);
    // The old tween is cancelled before its handle is overwritten, and the phase is set back to 0
    // because a cancelled flicker can stop anywhere in its cycle.
    stopFlicker();
    flickerPhase_->tweenSet(plat::TweenProperty::X, 0);
    plat::TweenParams params;
    params.values[plat::TweenProperty::X] = kDimMs + kBrightenMs;
    params.time = kDimMs + kBrightenMs;
    params.iterations = 0;
    params.tag = kTweenTag;
    flicker_ = services().app.tweens().to(scope(), flickerPhase_, std::move(params));
}

// Not a plain getter: each call explodes the missile. The data is fetched first, while the missile
// is still alive, so the touch that sets it off still carries its attack.
attackInfo ToffeMissile::getAttackInfo(const AttackKey& key) {
    attackInfo info = Fireball::getAttackInfo(key);
    explode();
    return info;
}

void ToffeMissile::explode() {
    stopFlicker();
    eff_->setVisible(false);
    image()->mover().pauseUpdater();
    // Gone as a threat from here on: no further touch, strike or kill reaches
    // it, and its release does not count it as missed.
    exploding_ = true;
    setAlive(false);
    playAction("explode");
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([weak] {
        auto self = std::static_pointer_cast<ToffeMissile>(weak.lock());
        if (!self) return;
        self->image()->hide();
        self->image()->setFuncOnEnd(nullptr);
        self->dispose();
    });
}

bool ToffeMissile::hit(const combatResult& result) {
    // An explosion does not set the dead state, so without this test a deleting attack could pass
    // the base check and start a death in the middle of it.
    if (exploding_) return false;
    return Fireball::hit(result);
}

void ToffeMissile::die() {
    stopFlicker();
    Fireball::die();
    eff_->setVisible(false);
}

// Also covers a missile that leaves without dying or exploding, whose flicker would otherwise run
// on in the pool.
void ToffeMissile::dispose() {
    Fireball::dispose();
    stopFlicker();
    eff_->setVisible(false);
}

void ToffeMissile::stopFlicker() { services().app.tweens().cancel(flicker_); }

// The tween is stopped before its glow goes; the null test allows a missile whose glow was never
// made or is already removed.
void ToffeMissile::removeAll() {
    stopFlicker();
    if (eff_) eff_->removeSelf();
    eff_.reset();
    Fireball::removeAll();
}

}  // namespace ov
