#pragma once
// The hardware back key runs the top handler of the context's back-key
// stack unless the busy overlay is up or an animation holds the key. Every
// release of the key is consumed, so the platform's own back action never
// runs.

#include "platform/app/events.h"

namespace ov {
class BackHandler;
class GameContext;
}  // namespace ov

namespace ov::backbutton {

// Once, at start-up: clears the hold and registers the key listener with
// the context's loop, which runs no frame once the context is gone.
void initialize(GameContext& context);
// The key listener; returns whether the key was consumed.
bool onKey(GameContext& context, const plat::KeyEvent& event);
// Runs a handler as one press of the key: its action, or the quit question.
void run(GameContext& context, const BackHandler& handler);

}  // namespace ov::backbutton
