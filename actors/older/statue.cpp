#include "actors/older/statue.h"

#include "core/console.h"
#include "core/globals.h"
#include "core/scenery/pex.h"
#include "platform/app/error.h"
#include "platform/storage/file_name.h"

namespace ov {

Statue::Statue(ActorServices& services, EnemyServices& enemy, OlderEnemyBase& older, layerSetter& layerSetter,
               const OlderBackgroundSpeed& state)
    : EnemyWithUpdater(services, enemy, older),
      layerSetter_(layerSetter),
      state_(state) {}

Statue::~Statue() { services().app.tweens().cancel(pour_); }

void Statue::initialize() {
    layers = &layerSetter_;
    // The image is a loose picture joined to the art folder: a plain relative path only.
    plat::check(plat::isSafeRelativePath(kImage), std::string(kImage) + " is not a file name");
    olderBase().construct(*this, {{"stats", {{"damage", damage}}},
                                  {"image",
                                   {{"imageType", "png"},
                                    {"pngOptions", {{"filename", kImage}, {"scale", 1}}},
                                    {"coordinates", {{"character", {{"x", imageAt.x}, {"y", imageAt.y}}}}}}}});
    emitter = plat::ParticleEmitter::fromParams(pex::load(kFireFile, kFireTexture, globals().resourceDirectory),
                                                globals().resourceDirectory);
    const plat::Point at = fireStart();
    emitter->setPosition(at.x, at.y);
    emitter->setVisible(false);
    layerSetter_.setObj(emitter, "enemy_hitEffect");
    image->setMoveWith(emitter, false);
}

void Statue::reset() {
    olderBase().reset(*this);
    services().app.tweens().cancel(pour_);
    const plat::Point at = fireStart();
    emitter->setPosition(at.x, at.y);
    emitter->setVisible(false);
    image->setPosition(std::nullopt, kGroundY);
    image->addUpdater(kGroundY);
    layerSetter_.setObj(display_obj(), "enemy_back");
    layerSetter_.setObj(emitter, "enemy_front");
}

void Statue::baseAttack() {
    EnemyCharacter::baseAttack();
    image->setVelocity(XVelocity::of(-state_.getBgSpeed()));
    image->setTrigger(kTriggerX, [this] { attack(); });
}

void Statue::attack() {
    emitter->setVisible(true);
    emitter->start();
    plat::TweenParams pour;
    pour.values[plat::TweenProperty::Y] = display_obj()->y() + kFireDrop;
    pour.time = kFireMs;
    pour.easing = plat::Easing::OutQuad;
    std::weak_ptr<plat::ParticleEmitter> weak = emitter;
    pour.onComplete = [weak] {
        if (auto fire = weak.lock()) fire->stop();
    };
    pour_ = services().app.tweens().to(scope(), emitter, pour);
}

void Statue::dispose() {
    EnemyCharacter::dispose();
    if (emitter) emitter->setVisible(false);
}

void Statue::removeAll() {
    services().app.tweens().cancel(pour_);
    if (emitter) emitter->removeSelf();
    emitter.reset();
    EnemyCharacter::removeAll();
}

}  // namespace ov
