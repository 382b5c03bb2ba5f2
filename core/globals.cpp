#include "core/globals.h"

namespace ov {

namespace {
Globals& instance() {
    static Globals g;
    return g;
}
}  // namespace

Globals& globals() { return instance(); }

void resetGlobals() { instance() = Globals(); }

}  // namespace ov
