/*
 * Adds a break sound to the ordinary death, which runs first.
 */
#include "actors/hazards/barrel.h"

#include "core/services/sfx.h"

namespace ov {

void Barrel::die() {
    ShadowSoldier::die();
    context().sfx().play(kBreakSound);
}

}  // namespace ov
