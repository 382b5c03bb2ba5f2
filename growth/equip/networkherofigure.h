#pragma once
// The stats panel's hero figure: the hero class of the number, built outside
// battle (no layer setter, no manager) over the gateway's player data.

#include <memory>

#include "growth/stats/herofigure.h"

namespace ov {

class GameContext;
class ModuleNetwork;

// Figures of the current player's heroes; a number that is no hero gives none.
HeroFigureFactory networkHeroFigures(GameContext& context, ModuleNetwork& network);

}  // namespace ov
