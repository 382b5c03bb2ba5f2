/*
 * Drives a boss made of a body and two arm skeletons through an endless attack cycle. baseAttack()
 * starts it: patternSet() picks an attack, which walks the parts into place with tweens, waits on
 * a timer, plays its animation and ends in standStep(), which restores the standing state and
 * calls patternSet() again. The arms and fire emitter are separate objects, so playAll() and
 * move() keep them in step with the body. initialize() must run before reset() and the attacks,
 * since these use the arms and emitter without checking them.
 */
#include "actors/older/boss_minotaurus.h"

#include <utility>

#include "core/scenery/pex.h"
#include "actors/older/statue.h"

namespace ov {

namespace {

// Uses the body's sheet and scale, so the arms match it in art and size.
std::unique_ptr<Spine> arm(GameContext& context, const char* file) {
    auto made = std::make_unique<Spine>(context);
    SpineOptions options;
    options.jsonFile = file;
    options.imageSheet = BossMinotaurus::kSheet;
    options.imageSheetLua = BossMinotaurus::kSheetInfo;
    options.scale = BossMinotaurus::kScale;
    made->initialize(options);
    return made;
}

}  // namespace

BossMinotaurus::BossMinotaurus(ActorServices& services, EnemyServices& enemy, OlderEnemyBase& older,
                               layerSetter& layerSetter, std::string artDirectory)
    : EnemyCharacter(services, enemy),
      older_(older),
      layerSetter_(layerSetter),
      artDirectory_(std::move(artDirectory)) {}

BossMinotaurus::~BossMinotaurus() {
    // Cancels the walks still held, so none outlives the boss it moves.
    for (auto& m : moves_) services().app.tweens().cancel(m);
}

void BossMinotaurus::initialize() {
    setLayers(&layerSetter_);
    older_.construct(*this, {{"image",
                              {{"imageType", "skeleton"},
                               {"jsonFile", kBody},
                               {"imageSheet", kSheet},
                               {"imageSheetAtlas", kSheetInfo},
                               {"scale", kScale},
                               {"coordinates", {{"character", {{"x", kStartX}, {"y", kStartY}}}}}}}});
    // The record above carries no health, so both the maximum and the current value are set here.
    writableStats().maxHp = 300;
    setHp(300);
    leftArm_ = arm(context(), kLeftArm);
    rightArm_ = arm(context(), kRightArm);
    emitter_ = plat::ParticleEmitter::fromParams(pex::load(Statue::kFireFile, Statue::kFireTexture, artDirectory_),
                                                 artDirectory_);
    emitter_->setScale(2, 2);
    emitter_->setPosition(kStartX + 10, kStartY);
    emitter_->setVisible(false);
    emitter_->stop();
    layerSetter_.setObj(emitter_, "enemy_hitEffect");
}

void BossMinotaurus::playAll(const std::string& animation, bool loop) {
    lastAnimation_ = animation;
    image()->setSequence({animation, loop, std::nullopt, std::nullopt});
    image()->play();
    for (Spine* a : {leftArm_.get(), rightArm_.get()}) {
        a->setSequence(animation, loop);
        a->play();
    }
}

// The end is taken from the body alone; the arms play the same animation but report nothing.
void BossMinotaurus::onComplete(std::function<void()> fn) { image()->setFuncOnEnd(std::move(fn)); }

void BossMinotaurus::reset() {
    older_.reset(*this);
    // Half the height above the ground line, so a ground of 600 and a height of 200 would put the
    // arms at 500.
    const double y = groundLine() - profile().height / 2;
    for (Spine* a : {leftArm_.get(), rightArm_.get()}) {
        a->display_obj()->setPosition(kStartX, y);
        layerSetter_.setObj(a->display_obj(), kLayer);
    }
    layerSetter_.setObj(display_obj(), kLayer);
}

void BossMinotaurus::show() { playAll("std", true); }

void BossMinotaurus::baseAttack() {
    show();
    patternSet();
}

void BossMinotaurus::patternSet() {
    // Steps before choosing: 0 gives 1, 1 gives 2, 2 gives 3 and 3 wraps to 1, so the first attack
    // is the down attack.
    patternPosition_ = patternPosition_ % 3 + 1;
    switch (patternPosition_) {
        case 1: downAttack(); break;
        case 2: punchAttack(); break;
        default: fireAttack(); break;
    }
}

void BossMinotaurus::move(double x, double time) {
    // One tween for each part, with the same duration. The handles are kept so that removeAll()
    // and the destructor can cancel them.
    auto tweenTo = [&](std::weak_ptr<plat::Tweenable> target, double toX) {
        plat::TweenParams params;
        params.values[plat::TweenProperty::X] = toX;
        params.time = time;
        params.tag = kTweenTag;
        moves_.push_back(services().app.tweens().to(scope(), std::move(target), params));
    };
    tweenTo(image()->getObj(), x);
    tweenTo(leftArm_->display_obj(), x);
    tweenTo(rightArm_->display_obj(), x);
    // The fire keeps its 10 point lead over the body, as at its start position.
    tweenTo(emitter_, x + 10);
}

void BossMinotaurus::downAttack() {
    move(480, 3000);
    startTimer("patternTimer", 3000, [this] {
        playAll("skill_down", false);
        // The arm comes to the front 600 ms into the blow, not at its start; standStep() puts it
        // back on the boss's layer.
        startTimer("armTimer", 600, [this] { layerSetter_.setObj(leftArm_->display_obj(), "enemy_front"); });
        onComplete([this] { standStep(); });
    });
}

void BossMinotaurus::punchAttack() {
    // The walk takes 1000 ms but the timer waits 3000, so the boss stands at its spot for two
    // seconds before punching.
    move(480, 1000);
    startTimer("patternTimer", 3000, [this] {
        playAll("skill_punch", false);
        startTimer("armTimer", 1000, [this] { layerSetter_.setObj(rightArm_->display_obj(), "enemy_front"); });
        onComplete([this] { standStep(); });
    });
}

void BossMinotaurus::fireAttack() {
    // Goes to x 800 first, to leave room for the sweep to 100.
    move(800, 3000);
    startTimer("patternTimer", 3000, [this] {
        playAll("skill_fireready", true);
        startTimer("fireTimer", 400, [this] {
            playAll("skill_fire", true);
            emitter_->setVisible(true);
            emitter_->start();
            // Lowers the fire from y 200 to 500 for the sweep. standStep() sets it back to 200;
            // otherwise the next fire would begin at 500 and drop to 800.
            emitter_->setY(emitter_->y() + kFireDistance);
            move(100, 3000);
            // "skill_fire" loops, so a timer as long as the sweep ends the attack instead of the
            // animation's end.
            startTimer("standTimer", 3000, [this] { standStep(); });
        });
    });
}

void BossMinotaurus::sideAttack() {
    move(700, 3000);
    startTimer("patternTimer", 3000, [this] {
        playAll("skill_side", false);
        onComplete([this] { standStep(); });
    });
}

void BossMinotaurus::standStep() {
    // Dropped before the standing pose starts, so the finished attack's callback isn't left on it.
    onComplete(nullptr);
    playAll("std", true);
    layerSetter_.setObj(leftArm_->display_obj(), kLayer);
    layerSetter_.setObj(rightArm_->display_obj(), kLayer);
    emitter_->setVisible(false);
    emitter_->stop();
    emitter_->setPosition(kStartX + 10, kStartY);
    patternSet();
}

void BossMinotaurus::removeAll() {
    // The tweens stop before the parts they move are removed. The checks below let this run on a
    // boss that was never initialized.
    for (auto& m : moves_) services().app.tweens().cancel(m);
    moves_.clear();
    if (leftArm_) leftArm_->removeAll();
    if (rightArm_) rightArm_->removeAll();
    if (emitter_) emitter_->removeSelf();
    emitter_.reset();
    EnemyCharacter::removeAll();
}

}  // namespace ov
