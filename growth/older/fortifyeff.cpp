/*
 * Builds its dark layer once, at 0.1 alpha; later initialize calls return before adding a second
 * one.
 */
#include "growth/older/fortifyeff.h"

#include "growth/upgrade/fortifysuccesspopup.h"

namespace ov {

FortifyEff::FortifyEff(GameContext& context) : UIBase(context, fortifyDirectionSheet()) {}

void FortifyEff::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    newBlackBg()->setAlpha(0.1);
}

}  // namespace ov
