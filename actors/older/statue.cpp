/*
 * Drives a statue that scrolls with the background and pours a particle fire when it reaches x
 * 600. initialize() builds the image and the emitter, so it has to run before reset(), which puts
 * both back for the next use. baseAttack() then sets the speed and the trigger, and the trigger
 * calls attack(), which moves the emitter down with a tween. The handle of that tween, pour_, is
 * what reset(), removeAll() and the destructor cancel.
 */
#include "actors/older/statue.h"

#include <utility>

#include "core/console.h"
#include "core/scenery/pex.h"
#include "platform/app/error.h"
#include "platform/storage/file_name.h"

namespace ov {

Statue::Statue(ActorServices& services, EnemyServices& enemy, OlderEnemyBase& older, layerSetter& layerSetter,
               const OlderBackgroundSpeed& state, std::string artDirectory)
    : EnemyWithUpdater(services, enemy, older),
      layerSetter_(layerSetter),
      state_(state),
      artDirectory_(std::move(artDirectory)) {}

Statue::~Statue() { services().app.tweens().cancel(pour_); }

void Statue::initialize() {
    setLayers(&layerSetter_);
    // The image is a loose picture joined to the art folder: a plain relative path only.
    plat::check(plat::isSafeRelativePath(kImage), std::string(kImage) + " is not a file name");
    olderBase().construct(*this, {{"stats", {{"damage", damage_}}},
                                  {"image",
                                   {{"imageType", "png"},
                                    {"pngOptions", {{"filename", kImage}, {"scale", 1}}},
                                    {"coordinates", {{"character", {{"x", imageAt_.x}, {"y", imageAt_.y}}}}}}}});
    emitter_ = plat::ParticleEmitter::fromParams(pex::load(kFireFile, kFireTexture, artDirectory_), artDirectory_);
    // From the class data this is 1200 + 10 and 260 - 100, so the fire waits at (1210, 160).
    const plat::Point at = fireStart();
    emitter_->setPosition(at.x, at.y);
    emitter_->setVisible(false);
    layerSetter_.setObj(emitter_, "enemy_hitEffect");
    image()->setMoveWith(emitter_, false);
}

void Statue::reset() {
    olderBase().reset(*this);
    // A pour still running from the last use would go on moving the emitter after it is put back
    // below.
    services().app.tweens().cancel(pour_);
    const plat::Point at = fireStart();
    emitter_->setPosition(at.x, at.y);
    emitter_->setVisible(false);
    image()->setPosition(std::nullopt, kGroundY);
    image()->mover().addUpdater(kGroundY);
    layerSetter_.setObj(display_obj(), "enemy_back");
    layerSetter_.setObj(emitter_, "enemy_front");
}

void Statue::baseAttack() {
    EnemyCharacter::baseAttack();
    image()->mover().setVelocity(XVelocity::of(-state_.getBgSpeed()));
    image()->mover().setTrigger(kTriggerX, [this] { attack(); });
}

void Statue::attack() {
    emitter_->setVisible(true);
    emitter_->start();
    plat::TweenParams pour;
    // With the image on the ground line at 260 the target is 560.
    pour.values[plat::TweenProperty::Y] = display_obj()->y() + kFireDrop;
    pour.time = kFireMs;
    pour.easing = plat::Easing::OutQuad;
    // The callback holds a weak pointer, so it does not keep the emitter alive once removeAll()
    // has dropped it.
    std::weak_ptr<plat::ParticleEmitter> weak = emitter_;
    pour.onComplete = [weak] {
        if (auto fire = weak.lock()) fire->stop();
    };
    pour_ = services().app.tweens().to(scope(), emitter_, pour);
}

void Statue::dispose() {
    EnemyCharacter::dispose();
    if (emitter_) emitter_->setVisible(false);
}

void Statue::removeAll() {
    services().app.tweens().cancel(pour_);
    if (emitter_) emitter_->removeSelf();
    emitter_.reset();
    EnemyCharacter::removeAll();
}

}  // namespace ov
