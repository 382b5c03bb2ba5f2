/*
 * Moves an enemy across the field with a single tween instead of the walking code. The tween's
 * handle ties the methods together: show starts it, pausing and resuming pass through to it, and
 * arming, release and removal cancel it. When the sweep completes, it releases the barricade
 * itself.
 */
#include "actors/hazards/barricade.h"

namespace ov {

Barricade::~Barricade() = default;

// A sweep left from an earlier use would otherwise go on moving the freshly armed image.
void Barricade::setInit(std::optional<double> line) {
    services().app.tweens().cancel(sweep_);
    EnemyCharacter::setInit(line);
}

void Barricade::show() {
    plat::TweenParams params;
    params.values[plat::TweenProperty::X] = kSweepToX;
    params.time = kSweepMs;
    params.easing = plat::Easing::InExpo;
    params.tag = kTweenTag;
    // The tween does not keep the barricade alive; if the object is gone, completion does nothing.
    std::weak_ptr<Character> weak = weak_from_this();
    params.onComplete = [weak] {
        if (auto self = std::static_pointer_cast<Barricade>(weak.lock())) self->dispose();
    };
    sweep_ = image()->transitionTo(std::move(params));
}

// Reports true even for a broken barricade, but then skips baseHit, so die runs no second time
// from here.
bool Barricade::hit(const combatResult& result) {
    if (!alive()) return true;
    if (baseHit(result)) die();
    return true;
}

void Barricade::die() {
    // It keeps its sweep and leaves at its end; dying only ends its threat.
    EnemyCharacter::die();
    playAction("die");
}

void Barricade::dispose() {
    services().app.tweens().cancel(sweep_);
    EnemyCharacter::dispose();
}

void Barricade::pause() {
    EnemyCharacter::pause();
    services().app.tweens().pause(sweep_);
}

void Barricade::resume() {
    EnemyCharacter::resume();
    services().app.tweens().resume(sweep_);
}

void Barricade::removeAll() {
    services().app.tweens().cancel(sweep_);
    EnemyCharacter::removeAll();
}

}  // namespace ov
