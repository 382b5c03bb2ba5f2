#pragma once
// The shared record of the tests, benchmarks and fuzz targets: one process
// runs many boots, each on a fresh record (the game's executable owns its own).
//   GameContext context(runtime, gateway, globals());

#include "core/debugmode.h"
#include "core/globals.h"

namespace ov {

inline Globals& globals() {
    static Globals record;
    return record;
}

// Back to the state before start-up.
inline void resetGlobals() {
    globals() = Globals();
    DEBUGMODE.reset();
    ONEENEMY.reset();
}

}  // namespace ov
