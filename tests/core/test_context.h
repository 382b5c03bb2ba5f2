#pragma once
// A fresh game context for a test: the shared record back to its start-up
// state, over the test's runtime and gateway.
//   GameContext context = freshContext(runtime, gateway);

#include "core/game_context.h"
#include "platform/runtime/runtime.h"
#include "tests/support/shared_record.h"

namespace ov::testing {

inline GameContext freshContext(plat::Runtime& runtime, GatewayView& gateway) {
    resetGlobals();
    return GameContext(runtime, gateway, globals());
}

}  // namespace ov::testing
