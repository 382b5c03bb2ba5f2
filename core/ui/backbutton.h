#pragma once
// The hardware back key runs the top handler of globals().backKeys
// unless the busy overlay is up or an animation holds the key. Every release
// of the key is consumed, so the platform's own back action never runs.

#include "platform/app/events.h"

namespace ov {
class BackHandler;
}

namespace ov::backbutton {

// Once, at start-up: clears the hold and registers the key listener.
void initialize();
// The key listener; returns whether the key was consumed.
bool onKey(const plat::KeyEvent& event);
// Runs a handler as one press of the key: its action, or the quit question.
void run(const BackHandler& handler);

}  // namespace ov::backbutton
