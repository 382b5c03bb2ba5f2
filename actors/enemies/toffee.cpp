/*
 * Replaces the longer death by one that stops the mover, plays the death action and releases the
 * enemy when that animation ends. The end callback holds only a weak pointer, so it does nothing
 * if the enemy is gone by then.
 */
#include "actors/enemies/toffee.h"

namespace ov {

void Toffee::die() {
    EnemyCharacter::die();
    image()->mover().pauseUpdater();
    playAction("die");
    shadow_obj_->setVisible(false);
    state_ = EnemyState::dead;
    setAlive(false);
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([weak] {
        auto self = std::static_pointer_cast<Toffee>(weak.lock());
        if (!self) return;
        // Cleared first so that this callback cannot fire again on an image that is reused.
        self->image()->setFuncOnEnd(nullptr);
        self->dispose();
        self->image()->hide();
    });
}

}  // namespace ov
