#include "actors/kinds/ghost.h"

#include "core/services/sfx.h"

namespace ov {

void Ghost::regen() {
    placeAt(services().random.range(kRiseMinX, kRiseMaxX), std::nullopt);
    context().sfx().play(kWakeSound);
    playAction("regen");
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([weak] {
        if (auto self = std::static_pointer_cast<Ghost>(weak.lock())) self->run();
    });
}

void Ghost::die() {
    // Killed while rising (a clear, a boss's wave): it stands on the ground,
    // so it fades where it is instead of waiting for a landing, and the
    // rising's end no longer starts a walk.
    const bool rising = state_ == EnemyState::none;
    Enemy::die();
    if (!rising) return;
    image()->mover().pauseUpdater();
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([weak] {
        if (auto self = std::static_pointer_cast<Ghost>(weak.lock())) self->fade();
    });
}

}  // namespace ov
