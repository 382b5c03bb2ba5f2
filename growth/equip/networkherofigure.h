#pragma once
// The stats panel's hero figure: the hero class of the number, built outside
// battle (no layer setter, no manager) over the gateway's player data.

#include <memory>

#include "growth/stats/herofigure.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

// Figures of the current player's heroes; a number that is no hero gives none.
HeroFigureFactory networkHeroFigures(plat::Runtime& runtime, ModuleNetwork& network);

}  // namespace ov
