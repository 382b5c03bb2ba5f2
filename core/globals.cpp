/*
 * Keeps the shared record in one static object; a reset assigns into it, so references stay valid.
 */
#include "core/globals.h"

#include "core/debugmode.h"

namespace ov {

namespace {
Globals& instance() {
    static Globals g;
    return g;
}
}  // namespace

Globals& globals() { return instance(); }

void resetGlobals() {
    instance() = Globals();
    DEBUGMODE.reset();
    ONEENEMY.reset();
}

}  // namespace ov
