#pragma once
// The one-time core set-up the entry runs before any scene exists.

#include "core/main.h"
#include "platform/app/error.h"

namespace ov {

class GameContext;

void initials(GameContext& context, const BootHooks& hooks);

// Release builds (BUILDMODE) log the error remotely; others print it and show
// it in an alert with one "OK". Either way the game goes on.
void handleUnhandledError(GameContext& context, const plat::UnhandledError& error);
// How many errors that handler has seen in this process: a development run fails on any.
int unhandledErrorCount();

}  // namespace ov
